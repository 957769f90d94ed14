// Wall time of a benchmark loop, turned into the share of a 16.7 ms frame one iteration takes
// (counter "frame_share_pct"). Construct before the loop; the counter is set when it goes.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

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

/// Median and 99th percentile of per-frame times (seconds), as counters "<name>_median_us" and
/// "<name>_p99_us", and the 99th percentile's share of a 16.7 ms frame, "p99_frame_share_pct".
inline void ReportFrameTimes(benchmark::State& state, std::vector<double> seconds, const std::string& name) {
  std::sort(seconds.begin(), seconds.end());
  auto at = [&](double q) {
    return seconds.empty() ? 0 : seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))];
  };
  state.counters[name + "_median_us"] = at(0.5) * 1e6;
  state.counters[name + "_p99_us"] = at(0.99) * 1e6;
  state.counters["p99_frame_share_pct"] = 100 * at(0.99) / FrameShare::kFrameSeconds;
}

}  // namespace isle
