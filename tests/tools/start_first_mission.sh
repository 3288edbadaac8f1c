# Sourced by the real-window tests that play the first mission, once the game runs on
# $display: skips the two splash pictures with Space, as a player does, and clicks the main
# menu's campaign button, which starts mission 1. The game's own pointer starts at (1, 1)
# and follows the relative motion at 95 percent; where the click left it is in
# menu_x, menu_y.
export DISPLAY=$display
xdotool search --sync --name Ostravelinquadorame >/dev/null 2>&1
sleep 1
for _ in 1 2; do
  xdotool keydown space
  sleep 0.25
  xdotool keyup space
  sleep 1
done
menu_x=400 menu_y=364
xdotool mousemove_relative -- $(((menu_x - 1) * 100 / 95)) $(((menu_y - 1) * 100 / 95))
sleep 0.3
xdotool mousedown 1
sleep 0.25
xdotool mouseup 1
