#pragma once
// Per-frame times and the figures printed by --bench-frames.
#include <string>
#include <vector>

namespace desktop {

// Every frame is counted; its time is kept only when `keepTimes` (a --bench-frames run), so that a run
// of any length holds no more memory at its end than at its start.
class FrameStats {
  public:
    explicit FrameStats(bool keepTimes) : _keepTimes(keepTimes) {}
    void Add(double milliseconds) {
        ++_count;
        if (_keepTimes)
            _samples.push_back(milliseconds);
    }
    size_t Count() const { return _count; }
    // Nearest-rank percentile of the kept times, 0 < p <= 100; 0 without any.
    double Percentile(double p) const;
    double Median() const { return Percentile(50); }

  private:
    bool _keepTimes;
    size_t _count = 0;
    std::vector<double> _samples;
};

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMilliseconds();
// Wall-clock time in milliseconds from an arbitrary start.
double WallMilliseconds();

}  // namespace desktop
