#!/usr/bin/env bash
# Runs the game in a real X server (Xvfb): its window must appear as "Ostravelinquadorame"
# at 800x600, and closing the window must end the program with exit code 0.
set -u
game=$1 closer=$2
command -v Xvfb >/dev/null || { echo "Xvfb missing: skipped"; exit 0; }
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
# In the sanitizer build: the X and D-Bus client libraries keep allocations until the process
# ends, which the leak checker would report as the game's; every other check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"$game" &
pid=$!
"$closer" Ostravelinquadorame 800 600 20
closed=$?
if [ $closed -ne 0 ]; then echo "window check failed ($closed)"; kill $pid; exit 1; fi
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "the game did not end after its window was closed"; kill $pid; exit 1; fi
wait $pid
code=$?
echo "game exit code $code"
[ $code -eq 0 ]
