#!/usr/bin/env bash
# Quendril set-up: installs what is missing (Debian 12), configures, builds, and then
#   ./build.sh run    starts the calculator
#   ./build.sh test   runs every test, in the normal build and in the sanitizer build; the
#                     core's tests with the software extended real, whose every state must print
#                     what the normal build prints; the web page's tests in headless Chromium;
#                     and checks the layout and the naming of every C++ file (tools/check-style.sh)
#   ./build.sh web    builds the web page into build-web/site and serves it at
#                     http://127.0.0.1:8096/ until Ctrl-C
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  libqt6help6 libqt6printsupport6 qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev                       # quendril-cli's JSON (it links no Qt)
  libboost-dev                             # the software extended real and exact conversions
  clang libclang-rt-14-dev
  clang-format clang-tidy python3          # tools/check-style.sh, the layout and naming gate
  libmspack-dev mscompress
  fonts-liberation poppler-utils locales
  desktop-file-utils appstream dpkg-dev fakeroot man-db libglib2.0-bin libqt6sql6-sqlite
  file                                     # the Debian package generator sorts the files with it
  python3                                  # the CLI test that reads its numbers as a script does
  python3-jsonschema                       # the JSON outputs checked against their schemas
  bash-completion                          # quendril-cli's completion, run in its test
  xvfb xauth openbox x11-utils imagemagick # the window-manager test, tools/screenshots.sh
  at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 # the screen-reader test (AT-SPI)
  lintian
  emscripten nodejs                        # the core in WebAssembly for the web page
  chromium chromium-driver python3-selenium # the web page's tests
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Quendril needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

JOBS=${QUENDRIL_JOBS:-$(nproc)} # QUENDRIL_JOBS: fewer build jobs on a busy machine
configure() { # dir, extra args
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$JOBS"
}

# The web page: the core compiled with Debian's emscripten, whose tools run on Debian's node
# modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
configure_web() {
  if [ ! -f build-web/build.ninja ]; then
    emcmake cmake -S web -B build-web -G Ninja
  fi
  cmake --build build-web -j "$JOBS"
}
# Debian's Python, which has the Selenium bindings (not one earlier on PATH).
PYTHON=/usr/bin/python3

case "${1:-}" in
  run)
    configure build
    exec ./build/app/quendril
    ;;
  test)
    configure build
    ctest --test-dir build --output-on-failure -j "$JOBS"
    # The house layout and naming (.clang-format, .clang-tidy); after a merge,
    # tools/check-style.sh --fix lays the new code out.
    QUENDRIL_JOBS=$JOBS tools/check-style.sh build
    # The software extended real on this processor: the core, the command line and their tests,
    # and every state against the normal build (the fuzz targets build alike in both).
    configure build-soft -DQUENDRIL_SOFT_EXTENDED=ON -DQUENDRIL_CORE_ONLY=ON -DQUENDRIL_BUILD_BENCH=OFF \
      -DQUENDRIL_REFERENCE_OUTPUTS="$PWD/build/tests/numeric/state_outputs"
    ctest --test-dir build-soft --output-on-failure -j "$JOBS" -LE nosanitize
    # Memory and undefined-behaviour faults fail the run too.
    configure build-asan -DQUENDRIL_SANITIZE=ON -DQUENDRIL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$JOBS" -LE nosanitize
    configure_web
    "$PYTHON" tests/web/test_page.py build-web/site build/cli/quendril-cli
    "$PYTHON" tests/web/test_node_cli.py build-web/quendril-cli.js build/cli/quendril-cli
    "$PYTHON" tests/web/test_layout.py build-web/site build/tests/web/window_probe build/web-layout
    ;;
  web)
    configure_web
    echo "Quendril: http://127.0.0.1:8096/ (Ctrl-C ends)"
    exec "$PYTHON" -m http.server 8096 --bind 127.0.0.1 --directory build-web/site
    ;;
  *)
    echo "usage: ./build.sh run | ./build.sh test | ./build.sh web" >&2
    exit 2
    ;;
esac
