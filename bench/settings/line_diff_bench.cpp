#include <benchmark/benchmark.h>

#include <string>

#include "app/settings/support/line_diff.h"

namespace nimbril {
namespace {

// A 2,000-line file and the same file with ten lines changed, spread through it.
std::string file(bool changed) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        const bool edit = changed && i % 200 == 100;
        text += "    \"key" + std::to_string(i) + "\": " + (edit ? "\"changed\"" : std::to_string(i * 7)) + ",\n";
    }
    return text;
}

void computeAndFold(benchmark::State& state) {
    const std::string before = file(false);
    const std::string after = file(true);
    for (auto _ : state) {
        auto items = LineDiff::renderItems(LineDiff::compute(before, after), 2);
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(computeAndFold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
