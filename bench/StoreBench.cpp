// Cost of one committed store write (the game writes on every sale and every task step),
// and of a read, which never touches the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "roadside-bench-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void BM_SqliteStoreSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::SqliteStore::Open(dir.path());
    if (!store) {
        state.SkipWithError("cannot open a store in the temporary directory");
        return;
    }
    // A store of the size the game keeps, so each write updates a real b-tree.
    for (int i = 0; i < 64; ++i) store->SetInt("Key" + std::to_string(i), i);
    int coins = 0;
    for (auto _ : state) store->SetInt("Coins", ++coins);  // a new value each time: a real write
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteStoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteStoreGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::SqliteStore::Open(dir.path());
    if (!store) {
        state.SkipWithError("cannot open a store in the temporary directory");
        return;
    }
    for (int i = 0; i < 64; ++i) store->SetInt("Key" + std::to_string(i), i);
    const std::string key = "Key42";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_SqliteStoreGetInt)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
