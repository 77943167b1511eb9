/*
 * Turns the kept frame times into percentiles, and reads the calling thread's CPU clock and a
 * steady wall clock, both in milliseconds.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace desktop {

double FrameStats::Percentile(double p) const {
    if (_samples.empty())
        return 0;
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: with 10 samples, p = 95 gives ceil(9.5) = 10, so index 9, the largest.
    double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100 * sorted.size());
    size_t index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double WallMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace desktop
