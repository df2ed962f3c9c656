#!/usr/bin/env bash
# Takes a screenshot of the calculator on each of the six pages under Xvfb (needs xvfb,
# x11-utils and imagemagick):
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR]
# writes OUT_DIR/page-0.png ... page-5.png, the window alone.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs}"
out=$(cd "${2:-docs}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

shoot() { # page
  xvfb-run -a -s '-screen 0 1024x768x24' bash -c "
    '$build/app/quendril' & pid=\$!
    for i in \$(seq 50); do
      id=\$(xwininfo -root -tree 2>/dev/null | awk '/\"Quendril\": \(\"quendril\"/ {print \$1; exit}')
      [ -n \"\$id\" ] && break
      sleep 0.1
    done
    sleep 1
    import -window \"\$id\" '$out/page-$1.png'
    kill \$pid; wait \$pid || true" >/dev/null 2>&1
}

shoot 0 # also leaves a User.dat with the defaults, written at close
for page in 1 2 3 4 5; do
  # Line 52 of User.dat is the type of pay in force.
  sed -i "52s/.*/$page\r/" User.dat
  shoot "$page"
done
