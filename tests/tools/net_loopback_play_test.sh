#!/usr/bin/env bash
# Three headless runners on the loopback address play a network game of 5,000 ticks with
# scripted commands; one of them is killed half way: the second client (KILLED 2, the
# default) or the host (KILLED 0, the first client becomes the host); the world checksums of
# the two others agree at every sync tick, and the killed machine's up to its end.
# With KILLED "end" the players end the game instead: the host at a third of the ticks, the
# first client (the host by then) at two thirds, each stopping the exchange before it
# leaves; the second client plays on alone; all agree up to their ends.
#
#   net_loopback_play_test.sh SIMRUN [TICKS [KILL_TICK [KILLED]]]   (run in the game folder)
set -uo pipefail
simrun=$1
last_tick=${2:-5000}
kill_tick=${3:-$((last_tick / 2 / 3 * 3))}
killed=${4:-2}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=net_play_lib.sh
source "$here/net_play_lib.sh"

begin_net_test netplay

run_machine() {
  local number=$1; shift
  "$simrun" "$@" --net-loopback --net-port "$port" --ticks "$last_tick" >"$work/machine$number.txt" 2>&1 &
  pids[$number]=$!
}

if [ "$killed" = end ]; then
  declare -a end_tick=($((last_tick / 3)) $((last_tick * 2 / 3)))
  start_three_runners "--net-end-at ${end_tick[1]}" "" "--net-end-at ${end_tick[0]}" || exit 1
  play_to_the_end_and_compare || exit 1
else
  start_three_runners "" "" || exit 1
  play_kill_and_compare || exit 1
fi
