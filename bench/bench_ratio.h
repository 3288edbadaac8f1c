// Every benchmark reports its time as a ratio to a baseline, beside the absolute figure.
//
// The machines the benchmarks run on are shared and noisy: absolute times swing by 2 to 3
// times from one run to the next. So each benchmark also times a baseline, a plain
// operation of the same size (a memcpy of the pixels it draws, a clear of the tiles it
// passes over), in short blocks between its own iterations and outside their measured
// time, so that both meet the same load. Two counters appear beside the time:
//   "baseline"  seconds of one baseline operation (the console prints "1.2u" for 1.2 us),
//   "ratio"     the benchmark's time per iteration over the baseline's.
// Work that must fit a fixed budget (a simulation tick its 100 ms) takes the budget as its
// baseline instead. Both times are CPU time of the benchmark's thread, the clock of Google
// Benchmark's "CPU" column, which a busy machine inflates less than the wall clock.
//
// Use, for a new benchmark as for the ones here:
//   BENCH_RATIO ratio(state, CopyBaseline(40 * 40, "memcpy of 40 x 40 pixels"));
//   for (auto _ : state) {
//     ... the measured work ...
//     ratio.Step();
//   }
//   ratio.Report();
// Make it right before the loop: its clock starts when it is made. A benchmark that
// pauses its timing calls ratio.Pause() and ratio.Resume() in place of the state's.
// Choosing the baseline: work over a block of memory takes a memcpy or a clear of that
// block (CopyBaseline, ClearBaseline, or an operation of its own such as the map's clear
// of its search marks); a simulation step takes its budget, as in
//   BENCH_RATIO ratio(state, 0.1, "the 100 ms tick");
// scripts/bench.sh runs every benchmark and prints the counters as one table.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A baseline operation and the few words the table shows for it.
struct BENCH_BASELINE {
  std::string name;
  std::function<void()> run;
};

// A memcpy of `bytes` between two buffers of its own.
inline BENCH_BASELINE CopyBaseline(size_t bytes, std::string name) {
  auto from = std::make_shared<std::vector<uint8_t>>(bytes, 1);
  auto to = std::make_shared<std::vector<uint8_t>>(bytes, 0);
  return {std::move(name), [from, to] {
            std::memcpy(to->data(), from->data(), from->size());
            benchmark::DoNotOptimize(to->data());
            benchmark::ClobberMemory();
          }};
}

// A clear of `bytes` in a buffer of its own (never the benchmark's data, which it would
// destroy).
inline BENCH_BASELINE ClearBaseline(size_t bytes, std::string name) {
  auto memory = std::make_shared<std::vector<uint8_t>>(bytes, 1);
  return {std::move(name), [memory] {
            std::memset(memory->data(), 0, memory->size());
            benchmark::DoNotOptimize(memory->data());
            benchmark::ClobberMemory();
          }};
}

class BENCH_RATIO {
 public:
  // Against a baseline operation, timed between the iterations.
  BENCH_RATIO(benchmark::State& state, BENCH_BASELINE baseline) : state_(state), baseline_(std::move(baseline)) {
    CalibrateBlock();
    StartSegment();
  }
  // Against a fixed budget of seconds per iteration.
  BENCH_RATIO(benchmark::State& state, double budgetSeconds, std::string name)
      : state_(state), baseline_{std::move(name), nullptr}, budgetSeconds_(budgetSeconds) {
    StartSegment();
  }

  // Ends one iteration; now and then a block of baseline operations runs, untimed for the
  // benchmark.
  void Step() {
    ++steps_;
    if (!baseline_.run || ++stepsSinceBlock_ < period_) return;
    stepsSinceBlock_ = 0;
    EndSegment();
    state_.PauseTiming();
    RunBlock();
    state_.ResumeTiming();
    StartSegment();
    period_ = PeriodForSegment();
  }

  void Pause() {
    EndSegment();
    state_.PauseTiming();
  }
  void Resume() {
    state_.ResumeTiming();
    StartSegment();
  }

  // Sets the counters, and the label to `label` followed by what the baseline is.
  void Report(const std::string& label = "") {
    EndSegment();
    state_.SetLabel((label.empty() ? "" : label + ", ") + "vs " + baseline_.name);
    const double baselineSeconds = budgetSeconds_ > 0 ? budgetSeconds_ : PerBaselineOperation();
    if (steps_ == 0 || baselineSeconds <= 0) return;
    state_.counters["baseline"] = baselineSeconds;
    state_.counters["ratio"] = workSeconds_ / static_cast<double>(steps_) / baselineSeconds;
  }

 private:
  // A block lasts about a millisecond; the work runs some 5 ms between blocks, short
  // enough that both follow the machine's load as it changes.
  static constexpr double BLOCK_SECONDS = 0.001;
  static constexpr double SEGMENT_SECONDS = 0.005;

  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }

  double TimeOperations(int64_t count) const {
    const double start = ThreadSeconds();
    for (int64_t i = 0; i < count; ++i) baseline_.run();
    return ThreadSeconds() - start;
  }

  // Doubles the operations per block until a block lasts BLOCK_SECONDS; these first runs
  // also warm the caches and are not counted.
  void CalibrateBlock() {
    while (blockOperations_ < (int64_t{1} << 30) && TimeOperations(blockOperations_) < BLOCK_SECONDS)
      blockOperations_ *= 2;
  }

  void RunBlock() {
    baselineSeconds_ += TimeOperations(blockOperations_);
    baselineOperations_ += blockOperations_;
  }

  double PerBaselineOperation() const {
    return baselineOperations_ ? baselineSeconds_ / static_cast<double>(baselineOperations_) : 0;
  }

  // Iterations between two blocks for a segment of about SEGMENT_SECONDS.
  int64_t PeriodForSegment() const {
    const double perStep = workSeconds_ / static_cast<double>(steps_);
    if (perStep <= 0) return period_ * 2;
    return std::clamp(static_cast<int64_t>(SEGMENT_SECONDS / perStep), int64_t{1}, int64_t{1} << 30);
  }

  void StartSegment() {
    segmentStart_ = ThreadSeconds();
    inSegment_ = true;
  }
  void EndSegment() {
    if (!inSegment_) return;
    workSeconds_ += ThreadSeconds() - segmentStart_;
    inSegment_ = false;
  }

  benchmark::State& state_;
  BENCH_BASELINE baseline_;
  double budgetSeconds_ = 0;
  int64_t blockOperations_ = 1;
  int64_t period_ = 1;
  int64_t steps_ = 0;
  int64_t stepsSinceBlock_ = 0;
  double workSeconds_ = 0;
  double segmentStart_ = 0;
  bool inSegment_ = false;
  double baselineSeconds_ = 0;
  int64_t baselineOperations_ = 0;
};
