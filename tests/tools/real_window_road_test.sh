#!/usr/bin/env bash
# Plays the first mission in a real X server (Xvfb) as a person would, with xdotool: the
# pointer is moved and clicked in the game window to choose the road tool and to place two
# road plans left of the store, the build mode is left with a right click, and a screenshot
# of the X screen must show the plans where the tiles were plain before (the game draws its
# own pointer, moved by the mouse's relative motion at the default speed of 95 percent).
# The game's own screenshot (F11) is taken too. Skipped without Xvfb, xdotool or ImageMagick.
set -u
game=$1
. "$(dirname "$0")/real_window_lib.sh"
begin_window_test
data=$(pwd)/data
ln -s "$data" "$work/data"
cd "$work"

start_xvfb 1024x768
export DISPLAY=$display
"$game" --window &
pid=$!
window=$(xdotool search --sync --name Ostravelinquadorame 2>/dev/null | head -1)
[ -n "$window" ] || { echo "no game window"; exit 1; }
# move_to keeps the game's pointer from the menu into the game. (Pushing it into a corner
# first would scroll the game's view while it rests there.)
# A press held over several frames, as a hand makes it (a press and release between two
# polls of the input would not be seen), for a mouse button or a key.
click() {
  xdotool mousedown "$1"
  sleep 0.25
  xdotool mouseup "$1"
  sleep 0.25
}
hold_key() {
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
}
# in_game: F11 saves a screenshot only in a running game.
in_game() {
  hold_key F11
  for _ in $(seq 8); do [ -s shot000.pcx ] && return 0; sleep 0.25; done
  return 1
}

# Into the first mission: the splash pictures are skipped with Space, and the main menu's
# campaign entry (x 280-520, y 348-381) starts it.
entered=0
for attempt in $(seq 12); do
  kill -0 $pid 2>/dev/null || { echo "the game ended early"; exit 1; }
  if in_game; then entered=1; break; fi
  hold_key space
  sleep 0.5
  if [ $attempt -ge 3 ]; then
    # In the menu the pointer may be pushed into the top-left corner, which puts it at
    # (0, 0) whatever the scaling left over before.
    for _ in $(seq 12); do xdotool mousemove_relative -- -100 -100; sleep 0.03; done
    gx=0 gy=0
    sleep 0.3
    move_to 400 364
    click 1
    sleep 1
  fi
done
[ $entered -eq 1 ] || { echo "the first mission never started"; exit 1; }
rm -f shot000.pcx
sleep 1

# differing <x> <y>: the number of pixels of the 40 x 120 box at (x, y) that changed: the
# clicked tile's column from the row above to the row below, where its plan is drawn.
differing() {
  convert before.png -crop "40x120+$1+$2" +repage b.png
  convert after.png -crop "40x120+$1+$2" +repage a.png
  compare -metric AE b.png a.png null: 2>&1 | cut -d' ' -f1
}

move_to 500 100
import -window root before.png
hold_key 1       # the side panel's build page
sleep 0.3
move_to 25 354   # its road tool
click 1
move_to 300 460  # two tiles left of the store's people
click 1
move_to 340 460
click 1
move_to 700 100
click 3          # leaves build mode, so no placement preview is drawn
sleep 0.5
import -window root after.png
in_game || true
first=$(differing 280 400) second=$(differing 320 400) far=$(differing 700 400)
echo "changed pixels: first plan $first, second plan $second, far away $far"
cp after.png "${OSTRA_SHOT_DIR:-/tmp}/road_plans.png" 2>/dev/null || true
[ -s shot000.pcx ] || { echo "F11 wrote no shot000.pcx"; exit 1; }
[ "$first" -gt 40 ] && [ "$second" -gt 40 ] || { echo "the road plans do not show"; exit 1; }
echo "the road plans show"
exit 0
