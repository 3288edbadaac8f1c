#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, ASan + UBSan) and runs them.
#   scripts/fuzz.sh [seconds]   runs every target for the given time (default 60 s), at most
#                               FUZZ_JOBS (default 6) at a time; fails on any crash
#   scripts/fuzz.sh --replay    runs every target once over each file of its seed corpus
#                               (no new inputs): quick, fails on any crash
# A target's seed corpus is tests/fuzz/corpus/<name>/ (name = program name without "fuzz_");
# timed runs keep the inputs they find in <build>/corpus/<name>/ and crash inputs in
# <build>/crashes/, never in the committed corpus. FUZZ_BUILD_DIR picks the build directory
# (default build-fuzz), FUZZ_TARGETS a space-separated subset of names; FUZZ_SKIP_BUILD=1
# runs the programs already built there.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=timed
seconds=60
case "${1:-}" in
  --replay) mode=replay ;;
  "") ;;
  *[!0-9]* | 0)
    echo "usage: $0 [seconds] | --replay" >&2
    exit 2
    ;;
  *) seconds=$1 ;;
esac

build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-6}
corpus_root=tests/fuzz/corpus
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  mkdir -p "$build"
  if ! { CC=clang CXX=clang++ cmake -S tests/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
         cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1; then
    grep -E "error|Error" "$build/build.log" | head -n 20 >&2
    echo "fuzz: the build failed (all of it in $build/build.log)" >&2
    exit 1
  fi
fi

# The harnesses' input files go into a directory of this run only, removed at the end even
# when a target crashed.
scratch=$(mktemp -d "${FUZZ_SCRATCH:-/dev/shm}/ostra-fuzz-run.XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for program in "$build"/fuzz_*; do targets+=("$(basename "${program#"$build"/fuzz_}")"); done
fi

mkdir -p "$build/logs" "$build/crashes"

# Replay: every corpus file once, in one process per target.
replay() {
  local name=$1 program="$build/fuzz_$1" log="$build/logs/$1.replay.log"
  local files=()
  [ -d "$corpus_root/$name" ] && mapfile -d '' files < <(find "$corpus_root/$name" -type f -print0 | sort -z)
  if [ ${#files[@]} -eq 0 ]; then
    echo "fuzz: no seed corpus for $name in $corpus_root/$name" >&2
    return 1
  fi
  if "$program" -runs=1 "${files[@]}" >"$log" 2>&1; then
    printf '%-16s %4d inputs replayed, no crash\n' "$name" "${#files[@]}"
  else
    printf '%-16s CRASH replaying its corpus (%s)\n' "$name" "$log"
    grep -E "ERROR|runtime error|SUMMARY|Running:" "$log" | tail -n 4 >&2
    return 1
  fi
}

# Timed run: new inputs into the build's corpus, the committed seeds read alongside.
timed() {
  local name=$1 program="$build/fuzz_$1" log="$build/logs/$1.log" work="$build/corpus/$1"
  mkdir -p "$work"
  local seeds=()
  [ -d "$corpus_root/$name" ] && seeds=("$corpus_root/$name")
  local status=0 started=$SECONDS
  "$program" "$work" "${seeds[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" >"$log" 2>&1 || status=$?
  local stats
  stats=$(grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)" "$log" | tail -n 1 | grep -oE "cov: [0-9]+ ft: [0-9]+ corp: [^ ]+" || true)
  local elapsed=$((SECONDS - started)) runs
  runs=$(grep -oE "stat::number_of_executed_units: [0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
  if [ $status -eq 0 ]; then
    printf '%-16s %4ds %10s runs  %s  no crash\n' "$name" "$elapsed" "$runs" "$stats"
  else
    printf '%-16s %4ds %10s runs  %s  CRASH (%s)\n' "$name" "$elapsed" "$runs" "$stats" "$log"
    grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | tail -n 4 >&2
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  if [ "$mode" = replay ]; then
    replay "$name" || failed=1
    continue
  fi
  timed "$name" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

if [ $failed -ne 0 ]; then
  echo "fuzz: a target crashed (logs in $build/logs)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no crash"
