#!/usr/bin/env bash
# Runs one test program under its own Xvfb server with a window manager, at 1024 x 768.
# Usage: run-under-xvfb.sh PROGRAM [ARGS...]
set -u
display_num=$(( 90 + RANDOM % 400 ))
while [ -e "/tmp/.X11-unix/X$display_num" ] || [ -e "/tmp/.X$display_num-lock" ]; do
    display_num=$(( display_num + 1 ))
done
export DISPLAY=":$display_num"
Xvfb "$DISPLAY" -screen 0 "${VOPRALIS_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 0.3
export QT_QPA_PLATFORM=xcb
"$@"
code=$?
kill "$wm_pid" "$xvfb_pid" 2>/dev/null
wait 2>/dev/null
exit $code
