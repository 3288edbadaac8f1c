#!/usr/bin/env bash
# Builds the benchmarks (Release), runs them all and prints one table: each benchmark's CPU
# time per iteration, the time of its baseline measured in the same run (bench/bench_ratio.h)
# and their ratio. The machines are shared and noisy: compare ratios between runs, not
# absolute times. Benchmarks only report; a slow one fails nothing.
#
# Usage: scripts/bench.sh [build directory] [Google Benchmark options...]
#   The build directory defaults to build-bench; the options go to every benchmark program,
#   for example --benchmark_filter=Sprite, --benchmark_min_time=2 or
#   --benchmark_repetitions=5 (the table then shows the medians).
# The JSON and console output of each program stay in <build directory>/bench-results/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 0 ]; then
  build=$(realpath -m "$1")
  shift
else
  build=$root/build-bench
fi
command -v python3 >/dev/null || { echo "bench.sh: python3 is needed to read the results" >&2; exit 1; }

programs=()
for source in "$root"/bench/*.cpp; do programs+=("bench_$(basename "$source" .cpp)"); done

echo "building ${programs[*]} in $build" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOSTRA_BENCHMARKS=ON &&
       cmake --build "$build" -j"$(nproc)" --target "${programs[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "bench.sh: the build failed" >&2
  exit 1
fi

results=$build/bench-results
rm -rf "$results"
mkdir -p "$results"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
crashed=()
for program in "${programs[@]}"; do
  echo "running $program" >&2
  if ! "$build/$program" --benchmark_out="$results/$program.json" --benchmark_out_format=json "$@" \
      >"$results/$program.log" 2>&1; then
    crashed+=("$program")
  fi
done

python3 - "$results" "${programs[@]}" <<'EOF'
import json, os, sys

results, programs = sys.argv[1], sys.argv[2:]
SECONDS_PER = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

def duration(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6), ("ns", 1e-9)):
        if seconds >= scale or unit == "ns":
            return f"{seconds / scale:.3g} {unit}"

rows = [("benchmark", "time", "baseline", "ratio", "label")]
for program in programs:
    path = os.path.join(results, program + ".json")
    if os.path.exists(path) and os.path.getsize(path) == 0:
        continue  # a --benchmark_filter matched none of its benchmarks
    try:
        with open(path) as file:
            benchmarks = json.load(file)["benchmarks"]
    except (OSError, ValueError, KeyError):
        rows.append((program, "no results", "", "", f"see {program}.log"))
        continue
    # Repeated runs (--benchmark_repetitions) are shown by their medians.
    if any(run.get("run_type") == "aggregate" for run in benchmarks):
        benchmarks = [run for run in benchmarks if run.get("aggregate_name") == "median"]
    for run in benchmarks:
        name = run["name"]
        if run.get("error_occurred"):
            rows.append((name, "skipped", "", "", run.get("error_message", "")))
            continue
        time = duration(run["cpu_time"] * SECONDS_PER[run["time_unit"]])
        baseline = duration(run["baseline"]) if "baseline" in run else "-"
        ratio = f"{run['ratio']:.3g}" if "ratio" in run else "-"
        rows.append((name, time, baseline, ratio, run.get("label", "")))

widths = [max(len(row[i]) for row in rows) for i in range(4)]
for index, row in enumerate(rows):
    print(f"{row[0]:<{widths[0]}}  {row[1]:>{widths[1]}}  {row[2]:>{widths[2]}}  {row[3]:>{widths[3]}}  {row[4]}")
    if index == 0:
        print("-" * (sum(widths) + 8 + max(len(row[4]) for row in rows)))
EOF

echo "times are CPU time per iteration; results in $results" >&2
if [ ${#crashed[@]} -gt 0 ]; then
  echo "bench.sh: these programs did not finish: ${crashed[*]} (see their .log)" >&2
  exit 1
fi
