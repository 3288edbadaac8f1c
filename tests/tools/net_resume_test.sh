#!/usr/bin/env bash
# A saved network game resumed by the same three players. Three headless runners on the
# loopback address, each in a working folder of its own (the data linked, a save folder of
# its own), play a network game in which the host saves at tick SAVE_TICK. Then the three
# meet again, the host sends the saved game to the others (only its folder holds it), and
# every one resumes it: each world's checksum at the resume equals the host's at the save,
# the first sync tick is the saved tick + 6, and the three agree at every sync tick after.
#
#   net_resume_test.sh SIMRUN [TICKS [SAVE_TICK]]   (run in the game folder)
set -uo pipefail
simrun=$(realpath "$1")
last_tick=${2:-600}
save_tick=${3:-300}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=net_play_lib.sh
source "$here/net_play_lib.sh"

data=$(pwd)/data
begin_net_test netresume

for m in 0 1 2; do
  mkdir -p "$work/m$m/data/save"
  for entry in "$data"/*; do
    case $(basename "$entry") in save) ;; *) ln -s "$entry" "$work/m$m/data/" ;; esac
  done
done
run_machine() {
  local number=$1; shift
  (cd "$work/m$number" && exec "$simrun" "$@" --net-loopback --net-port "$port" --ticks "$last_tick") \
    >"$work/machine$number.txt" 2>&1 &
  pids[$number]=$!
}
end_all() {
  local m
  for m in 0 1 2; do wait_for_clean_end "$m" || return 1; done
}

# The first game: the host saves half way.
start_three_runners "" "" "--net-save-at $save_tick" || exit 1
end_all || exit 1
saved=$(awk '$1 == "saved" { print $5 }' "$work/machine0.txt")
[ -n "$saved" ] || { show_machine 0; say "the host did not save"; exit 1; }
[ -e "$work/m0/data/save/gamem000.sav" ] || { say "no saved network game in the host's folder"; exit 1; }
say "the host saved at tick $save_tick (checksum $saved)"
for m in 0 1 2; do mv "$work/machine$m.txt" "$work/first$m.txt"; done

# The second game resumes it.
start_three_runners "" "" "--net-resume" || exit 1
end_all || exit 1
for m in 0 1 2; do
  line=$(grep '^resumed at tick' "$work/machine$m.txt")
  if [ "$line" != "resumed at tick $save_tick $saved" ]; then
    show_machine "$m"; say "$(machine_name "$m") resumed as \"$line\", not at tick $save_tick with checksum $saved"
    exit 1
  fi
  if [ "$m" -ne 0 ] && ! cmp -s "$work/m0/data/save/temp.sav" "$work/m$m/data/save/temp.sav"; then
    say "$(machine_name "$m")'s temp.sav differs from the host's"
    exit 1
  fi
  checksums_of "$m" >"$work/sums$m"
done
seq $((save_tick + first_sync_tick)) "$sync_period" $((save_tick + last_tick)) >"$work/ticks"
if ! cut -d' ' -f1 "$work/sums0" | cmp -s - "$work/ticks"; then
  say "the host did not print every sync tick from $((save_tick + first_sync_tick)) once"; head -n 3 "$work/sums0"
  exit 1
fi
for m in 1 2; do
  if ! diff "$work/sums0" "$work/sums$m" >"$work/diff$m"; then
    say "the host and $(machine_name "$m") differ after the resume:"; head -n 4 "$work/diff$m"
    exit 1
  fi
done
say "resumed on all three at tick $save_tick; checksums agree at $(wc -l <"$work/sums0") sync ticks after it"
