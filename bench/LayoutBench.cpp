// Layout of a typical level: 7 wheel letters, 10 to 14 answers.
#include <benchmark/benchmark.h>

#include "wordwheel/CrosswordGenerator.h"

namespace {

// Answers of three 7-letter levels (letters SATUANG, KERTAPI, MELIHAT), as in the level data.
const std::vector<std::vector<std::string>> kLevels = {
    {"SATUAN", "TUANG", "SAGU", "TUAN", "SATU", "TANG", "GUNA", "NAGA", "USANG", "AGUNG", "TUNA", "ASUNG"},
    {"KERTAPI", "PETAK", "TEPAK", "RAKIT", "PIKAT", "KERA", "PETI", "TAPI", "RIAK", "TIKA", "KAPI", "PITA",
     "KIPAS", "RAPIT"},
    {"MELIHAT", "HILAM", "MALEH", "LIMA", "HATI", "TALI", "MATI", "LATIH", "HEMAT", "TEMALI"},
};

void BM_CrosswordGenerator(benchmark::State& state) {
    const auto& answers = kLevels[static_cast<size_t>(state.range(0))];
    size_t placed = 0;
    for (auto _ : state) {
        CrosswordGenerator generator;
        generator.SetWords(answers);
        auto layout = generator.Generate();
        placed = layout.size();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["answers"] = static_cast<double>(answers.size());
    state.counters["placed"] = static_cast<double>(placed);
}

}  // namespace

BENCHMARK(BM_CrosswordGenerator)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
