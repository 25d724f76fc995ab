#pragma once

// Frame CPU samples for the client benchmarks: the process's CPU time (every thread of the
// client) spent in one frame, with the mean and the 99th percentile as benchmark counters.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace baize::bench {

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class FrameSamples {
public:
    void Add(double seconds) { samples_.push_back(seconds); }
    std::size_t Count() const { return samples_.size(); }

    double Mean() const {
        return samples_.empty() ? 0.0
                                : std::accumulate(samples_.begin(), samples_.end(), 0.0) /
                                      static_cast<double>(samples_.size());
    }

    // The nearest-rank percentile p (0..100).
    double Percentile(double p) const {
        if (samples_.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(
            std::max(1.0, std::ceil(p / 100.0 * static_cast<double>(sorted.size()))));
        return sorted[std::min(rank, sorted.size()) - 1];
    }

    // mean_ms and p99_ms of frame CPU.
    void Report(benchmark::State& state) const {
        state.counters["mean_ms"] = Mean() * 1e3;
        state.counters["p99_ms"] = Percentile(99.0) * 1e3;
        state.counters["frames"] = static_cast<double>(Count());
    }

private:
    std::vector<double> samples_;
};

}  // namespace baize::bench
