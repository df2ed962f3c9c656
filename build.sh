#!/usr/bin/env bash
# Quendril set-up: installs what the command needs and is missing (Debian 12), configures,
# builds what the command needs, and then
#   ./build.sh run    starts the calculator (the window's packages and targets only); what
#                     follows run goes to the calculator (./build.sh run --version)
#   ./build.sh test   runs every test, in the normal build and in the sanitizer build; the
#                     core's tests with the software extended real, whose every state must print
#                     what the normal build prints; the web page's tests in headless Chromium;
#                     and checks the layout and the naming of every C++ file (tools/check-style.sh)
#   ./build.sh web    builds the web page into build-web/site and serves it at
#                     http://127.0.0.1:8096/ until Ctrl-C
set -euo pipefail
cd "$(dirname "$0")"

# What each command installs: `run` what building and running the window takes, `web` what the
# web page's build and server take, `test` both and every test's tools.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  libqt6help6 libqt6printsupport6 qt6-qpa-plugins libgl-dev
  libqt6sql6-sqlite                        # the help collection, read and stamped at build time
  nlohmann-json3-dev                       # quendril-cli's JSON (it links no Qt)
  libboost-dev                             # the software extended real and exact conversions
  libmspack-dev                            # the installer bootstrap, configured with the rest
  fonts-liberation
)
WEB_PACKAGES=(
  cmake ninja-build libboost-dev nlohmann-json3-dev fonts-liberation
  emscripten nodejs                        # the core in WebAssembly for the web page
  python3                                  # its server
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  clang-format clang-tidy python3          # tools/check-style.sh, the layout and naming gate
  mscompress
  poppler-utils locales
  desktop-file-utils appstream dpkg-dev fakeroot man-db libglib2.0-bin
  file                                     # the Debian package generator sorts the files with it
  python3                                  # the CLI test that reads its numbers as a script does
  python3-jsonschema                       # the JSON outputs (explain's too) checked against their schemas
  bash-completion                          # quendril-cli's completion, run in its test
  xvfb xauth openbox x11-utils imagemagick # the window-manager test, tools/screenshots.sh
  at-spi2-core dbus-daemon python3-pyatspi gir1.2-atspi-2.0 # the screen-reader test (AT-SPI)
  lintian
  chromium chromium-driver python3-selenium # the web page's tests
)
case "${1:-}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) PACKAGES=() ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The page's auditor (axe-core) installs with npm: Debian's npm package, unless the Node.js here
# brings its own npm (as NodeSource's does, which then conflicts with Debian's).
if [ "${1:-}" = test ] && ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi
if [ ${#missing[@]} -gt 0 ]; then
  # The one command, run as it is by root and printed as it is for everyone else.
  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" = 0 ]; then
    sh -c "$install"
  else
    echo "./build.sh $1 needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    if command -v sudo >/dev/null 2>&1; then
      echo "  sudo sh -c '$install'" >&2
    else
      echo "  su -c '$install'" >&2
    fi
    exit 1
  fi
fi

JOBS=${QUENDRIL_JOBS:-$(nproc)} # QUENDRIL_JOBS: fewer build jobs on a busy machine
configured() { # dir, extra args: configures dir once, and again where a -DNAME=VALUE differs
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
    return
  fi
  local arg
  for arg in "$@"; do
    if [[ $arg == -D*=* ]]; then
      local name=${arg#-D} value=${arg#*=}
      name=${name%%=*}
      name=${name%%:*}
      if ! awk -v name="$name" -v value="$value" 'index($0, name ":") == 1 {
             sub(/^[^=]*=/, ""); if ($0 == value) found = 1 } END { exit !found }' "$dir/CMakeCache.txt"; then
        cmake -S . -B "$dir" "$@"
        return
      fi
    fi
  done
}
configure() { # dir, extra args: configured and everything built
  configured "$@"
  cmake --build "$1" -j "$JOBS"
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
    # Only the window and what it reads at run time (the help); a folder that the tests were
    # configured in is taken as it is.
    if [ -f build/build.ninja ]; then
      configured build
    else
      configured build -DQUENDRIL_BUILD_TESTS=OFF -DQUENDRIL_BUILD_BENCH=OFF
    fi
    cmake --build build -j "$JOBS" --target quendril
    exec ./build/app/quendril "${@:2}" # ./build.sh run --version, -platform offscreen, ...
    ;;
  test)
    configure build -DQUENDRIL_BUILD_TESTS=ON -DQUENDRIL_BUILD_BENCH=ON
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
    # axe-core, the auditor a user runs, pinned by tests/web/axe/package-lock.json.
    (cd tests/web/axe && npm ci --no-audit --no-fund --silent)
    "$PYTHON" tests/web/test_access.py build-web/site build/cli/quendril-cli
    "$PYTHON" tests/web/test_narrow.py build-web/site build/cli/quendril-cli
    "$PYTHON" tests/web/test_node_cli.py build-web/quendril-cli.js build/cli/quendril-cli
    "$PYTHON" tests/web/test_layout.py build-web/site build/tests/web/window_probe build/web-layout
    ;;
  web)
    # ./build.sh web [--port N]: the port is --port, else QUENDRIL_WEB_PORT, else 8096; the
    # server sends the site's _headers and says when the port is in use.
    configure_web
    exec "$PYTHON" tools/serve-web.py --directory build-web/site "${@:2}"
    ;;
  *)
    echo "usage: ./build.sh run | ./build.sh test | ./build.sh web" >&2
    exit 2
    ;;
esac
