#!/usr/bin/env bash
# Three real game windows meet in the network lobby and start a game together, as three
# people at three machines do: each game runs in an X server (Xvfb) of its own, in a working
# folder of its own (the data linked, its own setup.cfg with the player's name), with
# OSTRA_NET_LOOPBACK set so that the sessions stay on this machine. xdotool clicks each
# window through the network button, the player name, the connection, host on the first
# and join on the others, the map, a slot each, and the host's start; the game must start
# on all three, and after PLAY_SECONDS of play (default 200, some 2,000 ticks) all three
# must still run and show the game. Then the players leave one after another: the host by
# its game menu, the new host by giving up while the last client still shows a notice, the
# last one by its game menu after playing on alone; each must get back to the menu. (The game writes no checksum a test could compare, and
# idle units stand still, so the pictures do not show the ticks going on.) Screenshots of the setup room and of the games
# are kept in $OSTRA_SHOT_DIR when set. Skipped without Xvfb, xdotool or ImageMagick.
#
#   real_window_lobby_test.sh GAME [PLAY_SECONDS]   (run in the game folder)
set -u
game=$(realpath "$1")
play_seconds=${2:-200}
. "$(dirname "$0")/real_window_lib.sh"
needs_x_input_and_pictures
export OSTRA_NET_LOOPBACK=$((24000 + ($$ % 1000) * 16))
data=$(pwd)/data
work=$(mktemp -d)
names=(Hostess Second Third)
declare -a displays=() xvfbs=() pids=() px=() py=()

end_lobby_test() {
  local k
  for k in 0 1 2; do [ -n "${pids[k]:-}" ] && kill "${pids[k]}" 2>/dev/null; done
  for k in 0 1 2; do [ -n "${xvfbs[k]:-}" ] && kill "${xvfbs[k]}" 2>/dev/null; done
  rm -rf "$work"
  return 0
}
trap end_lobby_test EXIT

# One X server per machine, so that each game has a pointer and a keyboard of its own.
for k in 0 1 2; do
  start_xvfb 1024x768
  displays[k]=$display xvfbs[k]=$xvfb px[k]=1 py[k]=1
  mkdir -p "$work/m$k/data"
  for entry in "$data"/*; do
    case $(basename "$entry") in save) ;; *) ln -s "$entry" "$work/m$k/data/" ;; esac
  done
  mkdir -p "$work/m$k/data/save"
  printf '!PLAYER_NAME %s\r\n' "${names[k]}" >"$work/m$k/setup.cfg"
  (cd "$work/m$k" && DISPLAY=${displays[k]} exec "$game" --window >"$work/m$k/out.txt" 2>&1) &
  pids[k]=$!
done

on() { DISPLAY=${displays[$1]} "${@:2}"; }
alive() { kill -0 "${pids[$1]}" 2>/dev/null || { echo "${names[$1]}'s game ended early"; tail -n 150 "$work/m$1/out.txt"; exit 1; }; }
# move_pointer MACHINE X Y: the game's own pointer follows the relative motion at 95 percent.
move_pointer() {
  on "$1" xdotool mousemove_relative -- $((($2 - px[$1]) * 100 / 95)) $((($3 - py[$1]) * 100 / 95))
  px[$1]=$2 py[$1]=$3
  sleep 0.3
}
click_at() { alive "$1"; move_pointer "$@"; on "$1" xdotool mousedown 1; sleep 0.25; on "$1" xdotool mouseup 1; sleep 0.7; }
key() { on "$1" xdotool keydown "$2"; sleep 0.25; on "$1" xdotool keyup "$2"; sleep 0.5; }
shot() { alive "$1"; on "$1" import -window root "$work/$2" 2>/dev/null; cp "$work/$2" "${OSTRA_SHOT_DIR:-/tmp}/lobby_$2" 2>/dev/null || true; }

for k in 0 1 2; do
  on "$k" timeout 20 xdotool search --sync --name Ostravelinquadorame >/dev/null 2>&1 || { echo "no game window"; exit 1; }
done
sleep 1
for k in 0 1 2; do key "$k" space; key "$k" space; done
sleep 1
# Main menu: the network button; the player name (from setup.cfg): OK.
for k in 0 1 2; do click_at "$k" 400 402; done
for k in 0 1 2; do click_at "$k" 400 448; done
# The connection screen: host on the first machine, join on the others.
click_at 0 400 405
click_at 0 400 448   # create the session under the preset name
for k in 1 2; do click_at "$k" 400 448; done
sleep 2
for k in 1 2; do
  click_at "$k" 400 405   # refresh the session list
  sleep 1
  click_at "$k" 400 194   # the first session
  click_at "$k" 400 448   # join
done
sleep 2
shot 0 room_before.png
# The host chooses the second network map (three players), which opens its slots; each
# client asks for a slot of its own.
click_at 0 640 459
sleep 1
click_at 1 200 277
click_at 2 200 302
sleep 2
shot 0 room.png
shot 1 room_client.png
click_at 0 112 551   # start
# The game view: the grass of the map fills the middle of the screen (the menu's screens
# are grey stone).
green_excess() { convert "$1" -crop 500x400+250+100 +repage -format '%[fx:int(100*(mean.g-mean.r))]' info:; }
for k in 0 1 2; do
  started=0
  for _ in $(seq 30); do
    sleep 0.5
    shot "$k" "started$k.png"
    [ "$(green_excess "$work/started$k.png")" -gt 10 ] && { started=1; break; }
  done
  [ $started -eq 1 ] || { echo "${names[k]}'s game never started"; exit 1; }
done
echo "the game started on all three machines; playing for $play_seconds s"
sleep "$play_seconds"
for k in 0 1 2; do
  shot "$k" "game$k.png"
  [ "$(green_excess "$work/game$k.png")" -gt 10 ] || { echo "${names[k]} no longer shows the game"; exit 1; }
done
echo "the three games still run after $play_seconds s"

# Leaving, one after the other. within TRIES COMMAND...: 0 once COMMAND succeeds, trying
# every half second; 1 after TRIES tries.
within() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
# in_game MACHINE: 0 while the machine shows the game; out_of_game the opposite.
in_game() {
  shot "$1" "left$1.png"
  [ "$(green_excess "$work/left$1.png")" -gt 10 ]
}
out_of_game() { ! in_game "$1"; }
# has_left MACHINE: the game has gone back to the menu's screens within 20 s.
has_left() {
  within 40 out_of_game "$1" || { echo "${names[$1]} could not leave the game"; exit 1; }
  echo "${names[$1]} left the game"
}
# quit MACHINE: the game menu (key 4), its quit button and the question's yes.
quit() {
  key "$1" 4
  click_at "$1" 99 425
  click_at "$1" 99 415
  has_left "$1"
}
# notice MACHINE: 0 when the network notice's dark box stands in the middle of the game.
notice() {
  shot "$1" "notice$1.png"
  [ "$(convert "$work/notice$1.png" -crop 400x50+290+290 +repage -format '%[fx:int(100*mean)]' info:)" -lt 12 ]
}
# wait_notice MACHINE: waits up to 30 s until the notice shows.
wait_notice() { within 60 notice "$1" || { echo "${names[$1]}: the notice never came"; exit 1; }; }
# give_up MACHINE: answers the notices until the game is left: F1 held down gives up in the
# notice "no answer"; it does nothing in the notice of a player's departure, which Space
# then closes. The game must be left within 60 s.
give_up() {
  for _ in $(seq 30); do
    in_game "$1" || { echo "${names[$1]} left the game"; return 0; }
    if notice "$1"; then
      key "$1" F1
      sleep 1
      in_game "$1" || { echo "${names[$1]} left the game"; return 0; }
      notice "$1" && key "$1" space
    fi
    sleep 1
  done
  echo "${names[$1]} could not leave the game"
  exit 1
}
# The host leaves: the first client becomes host. The other client leaves its notice of
# the host's departure open, so its exchange stands still and the new host waits for it
# until the notice "no answer" comes. There the new host gives up (F1) and must get out of
# the game.
quit 0
wait_notice 1
give_up 1
# The last player closes the notices and plays on alone, then leaves by the game menu.
wait_notice 2
for _ in $(seq 10); do
  notice 2 || break
  key 2 space
  sleep 1
done
notice 2 && { echo "${names[2]} cannot close the notices"; exit 1; }
sleep 3
shot 2 alone.png
[ "$(green_excess "$work/alone.png")" -gt 10 ] || { echo "${names[2]} no longer shows the game"; exit 1; }
quit 2
for k in 0 1 2; do alive "$k"; done
echo "every player left the game"
exit 0
