#!/bin/sh
# Runs a program on a private X server (Xvfb, 1024 x 768) under the openbox window manager:
#   with_openbox.sh PROGRAM [ARGS...]
# The display number comes from the server itself (-displayfd), so parallel runs never share one.
set -eu
dir=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
i=0
until [ -s "$dir/display" ]; do
  i=$((i + 1))
  if [ "$i" -gt 200 ]; then echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; exit 1; fi
  sleep 0.05
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY

openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  if [ "$i" -gt 200 ]; then echo "openbox did not start:" >&2; cat "$dir/openbox.log" >&2; exit 1; fi
  sleep 0.05
done

"$@"
