#!/usr/bin/env bash
# Goes through the main menu in a real X server (Xvfb) as a person does, with xdotool: the
# two splash pictures are skipped with Space, the main menu's first button is clicked, the
# mission it starts is played to its end, the result screen is left with Enter, and the
# quit button and Space on the quit screen end the game with exit code 0. Screenshots of
# the splash, the main menu and the result screen must each show a picture (many colours,
# not a plain screen). The test's data folder gives the first button the short sample
# mission (won after holding the town for a while) in place of the tutorial. The pictures
# are kept in $OSTRA_SHOT_DIR when set. Skipped without Xvfb, xdotool or ImageMagick.
set -u
game=$1
. "$(dirname "$0")/real_window_lib.sh"
begin_window_test
data=$(pwd)/data
mkdir -p "$work/data/mission" "$work/data/save"
for entry in "$data"/*; do
  case $(basename "$entry") in mission|save) ;; *) ln -s "$entry" "$work/data/" ;; esac
done
for mission in "$data"/mission/*; do ln -s "$mission" "$work/data/mission/"; done
rm "$work/data/mission/mission0.dat"
cp "$data/mission/mission99.dat" "$work/data/mission/mission0.dat"
cd "$work"

start_xvfb 1024x768
export DISPLAY=$display
"$game" --window &
pid=$!
window=$(xdotool search --sync --name Ostravelinquadorame 2>/dev/null | head -1)
[ -n "$window" ] || { echo "no game window"; exit 1; }

# shows <picture> <least colours> [crop] [tries]: waits until the screen shows a picture.
shows() {
  for _ in $(seq "${4:-40}"); do
    sleep 0.5
    kill -0 $pid 2>/dev/null || { echo "the game ended early"; exit 1; }
    import -window root "$1" 2>/dev/null || continue
    [ "$(colours "$1" "${3:-}")" -gt "$2" ] && return 0
  done
  return 1
}
# A key or a click held over several frames, as a hand makes it.
key() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep 0.5; }
click() { xdotool mousedown 1; sleep 0.25; xdotool mouseup 1; sleep 0.5; }
keep() { cp "$1" "${OSTRA_SHOT_DIR:-/tmp}/menu_$1" 2>/dev/null || true; }

shows splash.png 8 800x600+0+0 || { echo "the splash picture never showed"; exit 1; }
keep splash.png
key space
key space
shows menu.png 20 240x200+280+300 || { echo "the main menu never showed"; exit 1; }
keep menu.png
echo "splash: $(colours splash.png 800x600+0+0) colours, menu buttons: $(colours menu.png 240x200+280+300) colours"

move_to 400 326   # the first button
click
# The mission runs until it is won; the result screen then shows its statistics.
shows game.png 20 600x560+200+0 40 || { echo "the mission never started"; exit 1; }
won=0
for _ in $(seq 120); do
  sleep 0.5
  kill -0 $pid 2>/dev/null || { echo "the game ended early"; exit 1; }
  import -window root result.png 2>/dev/null || continue
  # The result screen: its background over the whole screen, no side panel at the left.
  if ! cmp -s <(convert game.png -crop 200x200+0+200 +repage rgb:-) <(convert result.png -crop 200x200+0+200 +repage rgb:-) &&
     [ "$(colours result.png 300x230+60+200)" -gt 8 ]; then
    sleep 1
    import -window root result.png
    won=1
    break
  fi
done
[ $won -eq 1 ] || { echo "no result screen after the mission"; exit 1; }
keep result.png
echo "result screen: $(colours result.png 300x230+60+200) colours in the statistics"
key Return
shows back.png 20 240x200+280+300 || { echo "the main menu did not come back"; exit 1; }
key q
sleep 1
key space
for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.25; done
kill -0 $pid 2>/dev/null && { echo "the game did not end"; exit 1; }
wait $pid
code=$?
pid=
[ -s setup.cfg ] || { echo "the quit button wrote no setup.cfg"; exit 1; }
[ $code -eq 0 ] || { echo "exit code $code"; exit 1; }
echo "the menu went from the splash to a result screen and quit with 0"
exit 0
