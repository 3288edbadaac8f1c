#!/usr/bin/env bash
# Three hosts, each in a network namespace of its own, joined by veth pairs to a switch in a
# fourth namespace, with 20 ms (plus or minus 5 ms) of delay and 2 % loss on every path, as
# between real machines: a headless runner on each plays a network game with scripted
# commands; the second client is killed half way; the checksums of the host and the first
# client agree at every sync tick, and the killed client's up to its end. The first client
# finds the session by LAN broadcast, the second by the host's address.
#
# The switch is a kernel bridge with netem on every host's link; where the kernel has no
# netem, the lossy hub (net_lossy_hub) forwards the frames with the same delay and loss.
# Everything made here is removed again, whatever happens. Without root, `ip`, or the right
# to make namespaces (a container without CAP_NET_ADMIN) the test is skipped: exit 77.
#
#   net_namespaces_test.sh SIMRUN HUB [TICKS [KILL_TICK]]   (run in the game folder)
set -uo pipefail
simrun=$1
hub=$2
last_tick=${3:-1500}
kill_tick=${4:-$((last_tick / 2 / 3 * 3))}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=net_play_lib.sh
source "$here/net_play_lib.sh"

skip() {
  echo "net play: skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "network namespaces need root"
command -v ip >/dev/null || skip "no 'ip' command (iproute2)"

switch_ns=ostra-sw-$$
host_ns=(ostra-h0-$$ ostra-h1-$$ ostra-h2-$$)
address=(10.231.0.1 10.231.0.2 10.231.0.3)
made_ns=()
hub_pid=""
watchdog_pid=""
work=$(mktemp -d "${TMPDIR:-/tmp}/ostra-netns.XXXXXX")

cleanup() {
  [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
  stop_runners
  [ -n "$hub_pid" ] && { kill "$hub_pid" 2>/dev/null; wait "$hub_pid" 2>/dev/null; }
  local ns
  # Deleting a namespace removes its ends of the veth pairs, and with them the pairs.
  for ns in "${made_ns[@]}"; do ip netns delete "$ns" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Ends the test (and so cleans up) well before CTest's time-out would kill it uncleanly.
(
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  sleep 270 </dev/null >/dev/null 2>&1 &
  sleeper=$!
  wait "$sleeper" && { say "taking too long; giving up"; kill -TERM $$; }
) &
watchdog_pid=$!

# Namespaces of this test left by a run that was killed outright (its process is gone).
for ns in $(ip netns list 2>/dev/null | awk '{ print $1 }' | grep -E '^ostra-(sw|h[0-2])-[0-9]+$'); do
  kill -0 "${ns##*-}" 2>/dev/null || ip netns delete "$ns" 2>/dev/null
done

ip netns add "$switch_ns" 2>/dev/null || skip "cannot make network namespaces here (no CAP_NET_ADMIN?)"
made_ns+=("$switch_ns")
for ns in "${host_ns[@]}"; do
  ip netns add "$ns" || exit 1
  made_ns+=("$ns")
done

# Each host's eth0 is one end of a veth pair whose other end, port<n>, sits in the switch's
# namespace. A default route lets the LAN broadcast (255.255.255.255) leave by eth0.
for n in 0 1 2; do
  ns=${host_ns[$n]}
  ip link add eth0 netns "$ns" type veth peer name "port$n" netns "$switch_ns" || exit 1
  ip -n "$ns" addr add "${address[$n]}/24" dev eth0 || exit 1
  ip -n "$ns" link set lo up && ip -n "$ns" link set eth0 up && ip -n "$ns" route add default dev eth0 || exit 1
  ip -n "$switch_ns" link set "port$n" up || exit 1
done

# The kernel's way: a bridge, and netem on each host's link (one delay and loss per path).
kernel_switch() {
  command -v tc >/dev/null || return 1
  local n
  for n in 0 1 2; do
    tc -n "${host_ns[$n]}" qdisc add dev eth0 root netem delay 20ms 5ms loss 2% 2>/dev/null || return 1
  done
  ip -n "$switch_ns" link add br0 type bridge || return 1
  for n in 0 1 2; do ip -n "$switch_ns" link set "port$n" master br0 || return 1; done
  ip -n "$switch_ns" link set br0 up
}

if kernel_switch; then
  say "switch: kernel bridge with netem delay 20ms 5ms loss 2%"
else
  for n in 0 1 2; do tc -n "${host_ns[$n]}" qdisc del dev eth0 root 2>/dev/null; done
  ip -n "$switch_ns" link del br0 2>/dev/null
  say "switch: the kernel has no netem; the lossy hub forwards with delay 20ms 5ms loss 2%"
  ip netns exec "$switch_ns" "$hub" --delay 20 --jitter 5 --loss 2 --seed $$ port0 port1 port2 >"$work/hub.txt" 2>&1 &
  hub_pid=$!
  wait_for_line "$work/hub.txt" '^ready' 10 || { cat "$work/hub.txt"; say "the hub did not start"; exit 1; }
fi

# Links of real machines: a silent peer is taken for gone after 4 s, not 15.
run_machine() {
  local number=$1; shift
  ip netns exec "${host_ns[$number]}" "$simrun" "$@" --net-timeout 4000 --ticks "$last_tick" \
    >"$work/machine$number.txt" 2>&1 &
  pids[$number]=$!
}

start_three_runners "" "--net-address ${address[0]}" || exit 1
play_kill_and_compare || exit 1
