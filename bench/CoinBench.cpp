// The coin balance read: the key derivation is paid once per launch, every later read is a decipher.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "data/CPlayerPrefs.h"
#include "data/CurrencyController.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

void Configure() {
    CPlayerPrefs::Configure(509692322, CPlayerPrefs::ParsePbkdf2Salt("b494655284850db5c17d6c281c").value());
}

// A store on disk in a folder of its own, removed when the benchmark ends.
struct DiskStore {
    DiskStore() {
        std::string pattern = (fs::temp_directory_path() / "sarumpa-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::PrefStore::Install(engine::SqlitePrefStore::OpenInFolder(folder));
    }
    ~DiskStore() {
        engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
        fs::remove_all(folder);
    }
    fs::path folder;
};

void ReadAfterFirst(benchmark::State& state) {
    Configure();
    CurrencyController::SetBalance(125);
    benchmark::DoNotOptimize(CurrencyController::GetBalance());  // derives and caches the key
    for (auto _ : state)
        benchmark::DoNotOptimize(CurrencyController::GetBalance());
}

void ReadFirst(benchmark::State& state) {
    CurrencyController::SetBalance(125);
    for (auto _ : state) {
        state.PauseTiming();
        Configure();  // drops the derived keys, as a new launch has none
        state.ResumeTiming();
        benchmark::DoNotOptimize(CurrencyController::GetBalance());
    }
}

void BM_CoinBalanceRead(benchmark::State& state) {
    engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    ReadAfterFirst(state);
}

void BM_CoinBalanceRead_Sqlite(benchmark::State& state) {
    DiskStore disk;
    ReadAfterFirst(state);
}

void BM_CoinBalanceFirstRead(benchmark::State& state) {
    engine::PrefStore::Install(std::make_unique<engine::MemoryPrefStore>());
    Configure();
    ReadFirst(state);
}

void BM_CoinBalanceFirstRead_Sqlite(benchmark::State& state) {
    DiskStore disk;
    Configure();
    ReadFirst(state);
}

// A credit: read, encipher, write and flush to disk (one transaction).
void BM_CoinCredit_Sqlite(benchmark::State& state) {
    DiskStore disk;
    Configure();
    CurrencyController::SetBalance(0);
    for (auto _ : state)
        CurrencyController::CreditBalance(1);
}

}  // namespace

BENCHMARK(BM_CoinBalanceRead)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoinBalanceRead_Sqlite)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoinBalanceFirstRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CoinBalanceFirstRead_Sqlite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CoinCredit_Sqlite)->Unit(benchmark::kMicrosecond);
