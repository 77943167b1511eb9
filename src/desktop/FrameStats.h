#pragma once
// Per-frame times and the figures printed by --bench-frames.
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
  public:
    void Add(double milliseconds) { _samples.push_back(milliseconds); }
    size_t Count() const { return _samples.size(); }
    // Nearest-rank percentile, 0 < p <= 100; 0 without samples.
    double Percentile(double p) const;
    double Median() const { return Percentile(50); }

  private:
    std::vector<double> _samples;
};

// CPU time of the calling thread, in milliseconds.
double ThreadCpuMilliseconds();
// Wall-clock time in milliseconds from an arbitrary start.
double WallMilliseconds();

}  // namespace desktop
