#!/usr/bin/env bash
# Runs the game in a real X server (Xvfb) with --window, starts the first mission from the
# main menu and takes a screenshot of the X screen after it has started: the map view (screen x 200-799, y 0-599)
# must show the drawn world (terrain, the store and its people: tens of colours), not the
# plain screen of one colour, and the minimap's corner must hold more than the panel's
# background colour.
set -u
game=$1
command -v Xvfb >/dev/null || { echo "Xvfb missing: skipped"; exit 0; }
command -v import >/dev/null && command -v convert >/dev/null || { echo "ImageMagick missing: skipped"; exit 0; }
command -v xdotool >/dev/null || { echo "xdotool missing: skipped"; exit 0; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
work=$(mktemp -d)
xvfb= pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display "$game" --window &
pid=$!
. "$(dirname "$0")/start_first_mission.sh"

# colours <crop geometry>: the number of distinct colours in that part of the screenshot.
colours() { convert "$work/shot.png" -crop "$1" +repage -unique-colors -format '%w' info:; }

for _ in $(seq 40); do
  sleep 0.5
  kill -0 $pid 2>/dev/null || { echo "the game ended early"; exit 1; }
  DISPLAY=$display import -window root "$work/shot.png" 2>/dev/null || continue
  view=$(colours 600x600+200+0)
  minimap=$(colours 64x64+68+69)
  if [ "$view" -gt 20 ] && [ "$minimap" -gt 3 ]; then
    echo "the map view shows $view colours, the minimap $minimap"
    exit 0
  fi
done
echo "the map view never showed the world (last: view $view colours, minimap $minimap)"
exit 1
