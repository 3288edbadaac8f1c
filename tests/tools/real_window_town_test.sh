#!/usr/bin/env bash
# Runs the game in a real X server (Xvfb) with --window, starts the first mission from the
# main menu and takes a screenshot of the X screen after it has started: the map view (screen x 200-799, y 0-599)
# must show the drawn world (terrain, the store and its people: tens of colours), not the
# plain screen of one colour, and the minimap's corner must hold more than the panel's
# background colour.
set -u
game=$1
. "$(dirname "$0")/real_window_lib.sh"
begin_window_test

start_xvfb 1024x768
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
