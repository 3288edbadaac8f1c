#!/usr/bin/env bash
# Builds the normal and the sanitizer (ASan + UBSan) configuration and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_configuration() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 900
}

run_configuration build -DCMAKE_BUILD_TYPE=Release -DOSTRA_WERROR=ON
run_configuration build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTRA_SANITIZE=ON -DOSTRA_BENCHMARKS=OFF -DOSTRA_WERROR=ON
bash scripts/fuzz.sh --replay
