#pragma once
// Steps timed one by one inside a benchmark's loop, reported as their median and worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

inline double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What a player waits for when a screen opens: `scene` loaded, its first frame run and drawn; in ms.
inline double MsToOpen(engine::Engine& e, int scene, engine::DrawList& list) {
    auto start = std::chrono::steady_clock::now();
    e.scenes.LoadScene(scene);
    e.RunFrame(1.0 / 60);
    e.BuildDrawList(list);
    return MsSince(start);
}

// The counters "median_<unit>" and "worst_<unit>" of `times`.
inline void ReportMedianAndWorst(benchmark::State& state, std::vector<double> times,
                                 const std::string& unit) {
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_" + unit] = times[times.size() / 2];
    state.counters["worst_" + unit] = times.back();
}
