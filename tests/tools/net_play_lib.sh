# Shared by the network-play tests: three headless runners (a host and two clients) play a
# network game; the second client is killed half way; the survivors' checksum lines must
# agree at every sync tick, and the killed one's lines up to its end.
#
# The caller sets: work (a scratch folder), last_tick, kill_tick, and defines
# run_machine NUMBER ARGS... which starts one runner in the background, its output in
# $work/machineNUMBER.txt, and stores its process id in pids[NUMBER].

declare -a pids=()
first_sync_tick=6
sync_period=3

say() { echo "net play: $*"; }

stop_runners() {
  local pid
  for pid in "${pids[@]}"; do
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  done
  for pid in "${pids[@]}"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
  done
  return 0
}

# wait_for_line FILE REGEX SECONDS: 0 once a line of FILE matches, 1 after the time-out or
# when the file says the runner failed.
wait_for_line() {
  local file=$1 pattern=$2 seconds=$3
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt "$deadline" ]; do
    grep -qE "$pattern" "$file" 2>/dev/null && return 0
    grep -q '^failed:' "$file" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

# The highest sync tick FILE has printed (0 before the first).
last_sync_tick() {
  awk '$1 == "sync" { tick = $2 } END { print tick + 0 }' "$1" 2>/dev/null
}

# Waits until FILE's runner printed sync tick TICK; SECONDS bounds each stretch of
# no progress, so a slow but moving game is waited for and a stuck one is not.
wait_for_tick() {
  local file=$1 tick=$2 seconds=$3
  local seen=-1 now deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt "$deadline" ]; do
    now=$(last_sync_tick "$file")
    [ "$now" -ge "$tick" ] && return 0
    grep -q '^failed:' "$file" 2>/dev/null && return 1
    if [ "$now" -ne "$seen" ]; then
      seen=$now
      deadline=$((SECONDS + seconds))
    fi
    sleep 0.2
  done
  return 1
}

show_machine() {
  say "--- machine $1 (last lines)"
  tail -n 5 "$work/machine$1.txt" 2>/dev/null
}

# "tick checksum" of every sync line of machine NUMBER.
checksums_of() {
  awk '$1 == "sync" { print $2, $3 }' "$work/machine$1.txt"
}

# Starts the host and the two clients (the clients one after the other, each once the one
# before is in). Arguments: the per-machine extra options of machine 1 and machine 2.
start_three_runners() {
  local client1_options=$1 client2_options=$2
  run_machine 0 --net-host NetPlay --net-player Host
  wait_for_line "$work/machine0.txt" '^hosting' 30 || { show_machine 0; say "the host did not start"; return 1; }
  # shellcheck disable=SC2086  # the options are words on purpose
  run_machine 1 --net-join NetPlay --net-player Client1 $client1_options
  wait_for_line "$work/machine1.txt" '^joined as' 60 || { show_machine 1; say "the first client did not join"; return 1; }
  # shellcheck disable=SC2086
  run_machine 2 --net-join NetPlay --net-player Client2 $client2_options
  wait_for_line "$work/machine2.txt" '^joined as' 60 || { show_machine 2; say "the second client did not join"; return 1; }
  return 0
}

# Kills the second client once it is half way, lets the others finish, and checks the lines.
play_kill_and_compare() {
  local started=$SECONDS
  if ! wait_for_tick "$work/machine2.txt" "$kill_tick" 60; then
    show_machine 0; show_machine 1; show_machine 2
    say "the second client never reached sync tick $kill_tick"
    return 1
  fi
  kill -9 "${pids[2]}" 2>/dev/null
  wait "${pids[2]}" 2>/dev/null
  say "killed the second client at sync tick $(last_sync_tick "$work/machine2.txt") after $((SECONDS - started)) s"
  local m last_sync=$(((last_tick - first_sync_tick) / sync_period * sync_period + first_sync_tick))
  for m in 0 1; do
    if ! wait_for_tick "$work/machine$m.txt" "$last_sync" 60; then
      show_machine 0; show_machine 1
      say "machine $m did not go on to sync tick $last_sync after the kill"
      return 1
    fi
  done
  for m in 0 1; do
    wait_for_line "$work/machine$m.txt" '^done' 30 || { show_machine $m; say "machine $m did not finish"; return 1; }
  done
  for m in 0 1; do
    wait "${pids[$m]}"
    local status=$?
    pids[$m]=""
    [ "$status" -eq 0 ] || { show_machine $m; say "machine $m exited with $status"; return 1; }
  done
  say "played $last_tick ticks in $((SECONDS - started)) s"
  compare_checksums
}

compare_checksums() {
  checksums_of 0 >"$work/sums0"
  checksums_of 1 >"$work/sums1"
  checksums_of 2 | awk -v kill="$kill_tick" '$1 <= kill' >"$work/sums2"
  seq "$first_sync_tick" "$sync_period" "$last_tick" >"$work/ticks"
  if ! cut -d' ' -f1 "$work/sums0" | cmp -s - "$work/ticks"; then
    say "the host did not print every sync tick from $first_sync_tick to $last_tick once"
    return 1
  fi
  if ! diff "$work/sums0" "$work/sums1" >"$work/diff01"; then
    say "the host and the first client differ:"; head -n 4 "$work/diff01"
    return 1
  fi
  local count
  count=$(wc -l <"$work/sums2")
  if [ "$count" -lt $(((kill_tick - first_sync_tick) / sync_period + 1)) ]; then
    say "the killed client printed $count sync ticks before sync tick $kill_tick, not all"
    return 1
  fi
  if ! head -n "$count" "$work/sums0" | diff - "$work/sums2" >"$work/diff02"; then
    say "the killed client differs from the host before it was killed:"; head -n 4 "$work/diff02"
    return 1
  fi
  if [ "$(head -n 1 "$work/sums0" | cut -d' ' -f2)" = "$(tail -n 1 "$work/sums0" | cut -d' ' -f2)" ]; then
    say "the world did not change while the game ran"
    return 1
  fi
  say "checksums agree at $(wc -l <"$work/sums0") sync ticks (the killed client at $count)"
  return 0
}
