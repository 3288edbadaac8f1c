# Shared by the network-play tests: three headless runners (a host and two clients) play a
# network game; one of them is killed half way (or each player ends the game in turn); the
# survivors' checksum lines must agree at every sync tick, and the others' up to their end.
#
# The caller sets: work (a scratch folder), last_tick, kill_tick, killed (the machine to
# kill, default 2), and defines
# run_machine NUMBER ARGS... which starts one runner in the background, its output in
# $work/machineNUMBER.txt, and stores its process id in pids[NUMBER].

declare -a pids=()
first_sync_tick=6
sync_period=3

say() { echo "net play: $*"; }

# begin_net_test NAME: a scratch folder ($work) removed at the end with the runners, and a
# port range of this test's own ($port), so runs side by side do not meet.
begin_net_test() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/ostra-$1.XXXXXX")
  port=$((20000 + ($$ % 2500) * 16))
  trap 'stop_runners; rm -rf "$work"' EXIT
  trap 'exit 1' INT TERM
}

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
# before is in). Arguments: the per-machine extra options of machine 1, machine 2 and,
# optionally, machine 0.
start_three_runners() {
  local client1_options=$1 client2_options=$2 host_options=${3:-}
  # shellcheck disable=SC2086
  run_machine 0 --net-host NetPlay --net-player Host $host_options
  wait_for_line "$work/machine0.txt" '^hosting' 30 || { show_machine 0; say "the host did not start"; return 1; }
  # shellcheck disable=SC2086  # the options are words on purpose
  run_machine 1 --net-join NetPlay --net-player Client1 $client1_options
  wait_for_line "$work/machine1.txt" '^joined as' 60 || { show_machine 1; say "the first client did not join"; return 1; }
  # shellcheck disable=SC2086
  run_machine 2 --net-join NetPlay --net-player Client2 $client2_options
  wait_for_line "$work/machine2.txt" '^joined as' 60 || { show_machine 2; say "the second client did not join"; return 1; }
  return 0
}

# "the host", "the first client", "the second client".
machine_name() {
  case $1 in
    0) echo "the host" ;;
    1) echo "the first client" ;;
    *) echo "the second client" ;;
  esac
}

# Waits until machine NUMBER has printed its "done" line and exited with 0.
wait_for_clean_end() {
  local m=$1
  wait_for_line "$work/machine$m.txt" "${2:-^done}" 60 || { show_machine "$m"; say "$(machine_name "$m") did not finish"; return 1; }
  wait "${pids[$m]}"
  local status=$?
  pids[$m]=""
  [ "$status" -eq 0 ] || { show_machine "$m"; say "$(machine_name "$m") exited with $status"; return 1; }
  return 0
}

# Kills machine $killed (default 2, the second client; 0 is the host, after which the first
# client becomes the host) once it is half way, lets the others finish, and checks the lines.
play_kill_and_compare() {
  local started=$SECONDS victim=${killed:-2} m
  local -a survivors=()
  for m in 0 1 2; do [ "$m" -ne "$victim" ] && survivors+=("$m"); done
  if ! wait_for_tick "$work/machine$victim.txt" "$kill_tick" 60; then
    show_machine 0; show_machine 1; show_machine 2
    say "$(machine_name "$victim") never reached sync tick $kill_tick"
    return 1
  fi
  kill -9 "${pids[$victim]}" 2>/dev/null
  wait "${pids[$victim]}" 2>/dev/null
  pids[$victim]=""
  say "killed $(machine_name "$victim") at sync tick $(last_sync_tick "$work/machine$victim.txt") after $((SECONDS - started)) s"
  local last_sync=$(((last_tick - first_sync_tick) / sync_period * sync_period + first_sync_tick))
  for m in "${survivors[@]}"; do
    if ! wait_for_tick "$work/machine$m.txt" "$last_sync" 60; then
      show_machine "${survivors[0]}"; show_machine "${survivors[1]}"
      say "$(machine_name "$m") did not go on to sync tick $last_sync after the kill"
      return 1
    fi
  done
  for m in "${survivors[@]}"; do wait_for_clean_end "$m" || return 1; done
  if [ "$victim" -eq 0 ]; then
    # The session makes the lowest remaining player id the host: the first client's.
    if ! grep -q '^became the host' "$work/machine1.txt" || grep -q '^became the host' "$work/machine2.txt"; then
      show_machine 1; show_machine 2
      say "the first client, and only it, should have become the host"
      return 1
    fi
    say "the first client $(grep '^became the host' "$work/machine1.txt")"
  fi
  say "played $last_tick ticks in $((SECONDS - started)) s"
  compare_checksums "${survivors[0]}" "${survivors[1]}" "$victim"
}

# compare_checksums SURVIVOR SURVIVOR KILLED: the survivors printed every sync tick once and
# agree at each; the killed machine agrees with them up to its end.
compare_checksums() {
  local a=$1 b=$2 v=$3
  checksums_of "$a" >"$work/sums$a"
  checksums_of "$b" >"$work/sums$b"
  checksums_of "$v" | awk -v kill="$kill_tick" '$1 <= kill' >"$work/sums$v"
  seq "$first_sync_tick" "$sync_period" "$last_tick" >"$work/ticks"
  if ! cut -d' ' -f1 "$work/sums$a" | cmp -s - "$work/ticks"; then
    say "$(machine_name "$a") did not print every sync tick from $first_sync_tick to $last_tick once"
    return 1
  fi
  if ! diff "$work/sums$a" "$work/sums$b" >"$work/diff$a$b"; then
    say "$(machine_name "$a") and $(machine_name "$b") differ:"; head -n 4 "$work/diff$a$b"
    return 1
  fi
  local count
  count=$(wc -l <"$work/sums$v")
  if [ "$count" -lt $(((kill_tick - first_sync_tick) / sync_period + 1)) ]; then
    say "$(machine_name "$v") printed $count sync ticks before sync tick $kill_tick, not all"
    return 1
  fi
  if ! head -n "$count" "$work/sums$a" | diff - "$work/sums$v" >"$work/diff$a$v"; then
    say "$(machine_name "$v") differs from the others before it was killed:"; head -n 4 "$work/diff$a$v"
    return 1
  fi
  if [ "$(head -n 1 "$work/sums$a" | cut -d' ' -f2)" = "$(tail -n 1 "$work/sums$a" | cut -d' ' -f2)" ]; then
    say "the world did not change while the game ran"
    return 1
  fi
  say "checksums agree at $(wc -l <"$work/sums$a") sync ticks ($(machine_name "$v") at $count)"
  return 0
}

# The players end the game one after the other as quitting does: the host at tick
# end_tick[0] (it stops the exchange first, then leaves), the first client, the host by then,
# at end_tick[1] the same way; the second client plays on alone and wins at its next victory
# check, which ends the game for it the host's way too. Each one's lines agree with the
# winner's up to its end, and every one exits cleanly.
play_to_the_end_and_compare() {
  local started=$SECONDS m
  for m in 0 1; do wait_for_clean_end "$m" '^left at' || return 1; done
  wait_for_clean_end 2 '^won at' || return 1
  for m in 1 2; do
    grep -q '^became the host' "$work/machine$m.txt" && continue
    show_machine "$m"; say "$(machine_name "$m") never became the host"
    return 1
  done
  for m in 0 1 2; do
    if ! grep -q '^exchange stopped' "$work/machine$m.txt"; then
      show_machine "$m"; say "$(machine_name "$m") left without stopping the exchange as the host"
      return 1
    fi
    say "$(machine_name "$m"): $(grep '^exchange stopped' "$work/machine$m.txt"), $(grep -E '^(left|won) at' "$work/machine$m.txt")"
  done
  say "played to the end in $((SECONDS - started)) s"
  local last winner_last
  winner_last=$(last_sync_tick "$work/machine2.txt")
  checksums_of 2 >"$work/sums2"
  seq "$first_sync_tick" "$sync_period" "$winner_last" >"$work/ticks"
  if ! cut -d' ' -f1 "$work/sums2" | cmp -s - "$work/ticks"; then
    say "the winner did not print every sync tick from $first_sync_tick to $winner_last once"
    return 1
  fi
  for m in 0 1; do
    checksums_of "$m" >"$work/sums$m"
    last=$(last_sync_tick "$work/machine$m.txt")
    if [ "$last" -lt $((end_tick[m] - 2 * sync_period)) ] || [ "$last" -gt $((end_tick[m] + 2 * sync_period)) ]; then
      say "$(machine_name "$m") ended at tick ${end_tick[m]} but ran lists up to sync tick $last"
      return 1
    fi
    if [ "$last" -ge "$winner_last" ]; then
      say "$(machine_name "$m") ran lists up to sync tick $last, the winner only up to $winner_last"
      return 1
    fi
    if ! head -n "$(wc -l <"$work/sums$m")" "$work/sums2" | diff - "$work/sums$m" >"$work/diff$m"; then
      say "$(machine_name "$m") differs from the winner before its end:"; head -n 4 "$work/diff$m"
      return 1
    fi
  done
  say "checksums agree: the host up to sync tick $(last_sync_tick "$work/machine0.txt"), the first client" \
    "up to $(last_sync_tick "$work/machine1.txt"), the winner alone up to $winner_last"
  return 0
}
