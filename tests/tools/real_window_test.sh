#!/usr/bin/env bash
# Runs the game in a real X server (Xvfb), once with --window and once as a plain start:
# its window "Ostravelinquadorame" must be 800x600 with --window and cover the whole screen
# without it (full screen, also where no window manager is running), and closing the window
# must end the program with exit code 0 both times.
set -u
game=$1 closer=$2
. "$(dirname "$0")/real_window_lib.sh"
skip_without Xvfb Xvfb
use_real_x
unset SDL_AUDIODRIVER
xvfb=
trap end_real_window_test EXIT

# run_case <screen size> <window width> <window height> [game options]
run_case() {
  local screen=$1 width=$2 height=$3
  shift 3
  start_xvfb "$screen"
  DISPLAY=$display "$game" "$@" &
  local pid=$!
  DISPLAY=$display "$closer" Ostravelinquadorame "$width" "$height" 20
  local closed=$?
  if [ $closed -ne 0 ]; then
    echo "window check failed ($closed) for options: $*"
    kill $pid $xvfb 2>/dev/null
    return 1
  fi
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then
    echo "the game did not end after its window was closed (options: $*)"
    kill $pid $xvfb 2>/dev/null
    return 1
  fi
  wait $pid
  local code=$?
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  xvfb=
  echo "game exit code $code (options: $*)"
  [ $code -eq 0 ]
}

run_case 1024x768 800 600 --window && run_case 1280x1024 1280 1024
