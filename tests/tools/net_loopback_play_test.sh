#!/usr/bin/env bash
# Three headless runners on the loopback address play a network game of 5,000 ticks with
# scripted commands; the second client is killed half way; the world checksums of the host
# and the first client agree at every sync tick, and the killed client's up to its end.
#
#   net_loopback_play_test.sh SIMRUN [TICKS [KILL_TICK]]   (run in the game folder)
set -uo pipefail
simrun=$1
last_tick=${2:-5000}
kill_tick=${3:-$((last_tick / 2 / 3 * 3))}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=net_play_lib.sh
source "$here/net_play_lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/ostra-netplay.XXXXXX")
# A port range of this test's own, so runs side by side do not meet.
port=$((20000 + ($$ % 2500) * 16))
cleanup() {
  stop_runners
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

run_machine() {
  local number=$1; shift
  "$simrun" "$@" --net-loopback --net-port "$port" --ticks "$last_tick" >"$work/machine$number.txt" 2>&1 &
  pids[$number]=$!
}

start_three_runners "" "" || exit 1
play_kill_and_compare || exit 1
