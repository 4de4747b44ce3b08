// What keeping the shelf's record costs with 500 held copies: writing `kept.json` and the sweep
// of the keeper's folder that follows it (the work of one change of the held list).
//   build/bench/shelf_keeper_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "app/sources/builtins/shelf/shelf_keeper.h"

namespace nimbril {
namespace {

void BM_SaveKeptWithSweepOf500Copies(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbril-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path root = pattern;
    std::ofstream(root / "original.txt") << "held";
    const ShelfKeeper keeper(root / "Shelf");
    std::vector<Kept> kept;
    std::vector<std::string> files;
    for (int i = 0; i < 500; ++i) {
        const auto copy = keeper.copy((root / "original.txt").string());
        if (!copy) {
            state.SkipWithError("copy failed");
            break;
        }
        files.push_back(*copy);
        kept.push_back({*copy, 1'700'000'000.0 + i});
    }
    for (auto _ : state) {
        if (!keeper.save(kept).ok()) {
            state.SkipWithError("the record could not be written");
            break;
        }
        keeper.sweep(files);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_SaveKeptWithSweepOf500Copies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
