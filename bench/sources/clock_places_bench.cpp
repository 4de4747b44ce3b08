// What a suggestion while typing in the world clock's places costs: a two-letter query walks
// every known zone, and the first call also builds the city and zone tables.
//   build/bench/clock_places_bench
#include <benchmark/benchmark.h>

#include "app/sources/builtins/clock/clock_places.h"

namespace nimbril {
namespace {

void BM_SuggestionsForTwoLetters(benchmark::State& state) {
    const double now = 1781006400;  // 2026-06-09 noon UTC
    for (auto _ : state) benchmark::DoNotOptimize(ClockPlaces::suggestions("sa", "Europe/London", now));
}
BENCHMARK(BM_SuggestionsForTwoLetters)->Unit(benchmark::kMicrosecond);

void BM_ResolveUnmatchedEntry(benchmark::State& state) {
    // No step before the zone search matches, so every identifier is folded.
    for (auto _ : state) benchmark::DoNotOptimize(ClockPlaces::resolve("Atlantis", "Europe/London"));
}
BENCHMARK(BM_ResolveUnmatchedEntry)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
