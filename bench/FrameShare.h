// Wall time of a benchmark loop, turned into the share of a 16.7 ms frame one iteration takes
// (counter "frame_share_pct"). Construct before the loop; the counter is set when it goes.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace isle {

class FrameShare {
 public:
  static constexpr double kFrameSeconds = 0.0167;

  explicit FrameShare(benchmark::State& state)
      : state_(state), start_(std::chrono::steady_clock::now()) {}
  ~FrameShare() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (state_.iterations() > 0)
      state_.counters["frame_share_pct"] =
          100 * seconds / static_cast<double>(state_.iterations()) / kFrameSeconds;
  }

 private:
  benchmark::State& state_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace isle
