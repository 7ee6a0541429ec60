#!/bin/bash
# Runs a command on a screen of its own under Openbox: Xvfb picks a free display, the
# command starts once Openbox has taken the screen, and both go when it ends.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
if [ ! -s "$dir/display" ]; then
  kill "$xvfb" 2>/dev/null
  echo "Xvfb did not start" >&2
  exit 2
fi
export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
openbox --sm-disable --startup "touch $dir/ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do [ -e "$dir/ready" ] && break; sleep 0.05; done
# The X libraries read strings that the strict checks take for overruns, and keep what
# they allocate until the end.
QT_QPA_PLATFORM=xcb ZUV_UNDER_WINDOW_MANAGER=1 \
  ASAN_OPTIONS=strict_string_checks=0:detect_leaks=0 "$@"
rc=$?
kill "$wm" "$xvfb" 2>/dev/null
wait 2>/dev/null
exit $rc
