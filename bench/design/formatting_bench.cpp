// Formatting runs inside view rendering for every visible value; these measure one call.
#include <benchmark/benchmark.h>
#include <unicode/locid.h>

#include "app/design/formatting.h"

namespace {

using nimbril::TypedValue;
using nimbril::Formatting::Density;

void setLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
}

void BM_Duration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::Formatting::duration(3660, Density::regular));
}
BENCHMARK(BM_Duration);

void BM_Number(benchmark::State& state) {
    setLocale();
    const TypedValue value = TypedValue::number(3.14159, std::string("km"));
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::Formatting::string(value, Density::regular));
}
BENCHMARK(BM_Number);

void BM_CurrencyCompact(benchmark::State& state) {
    setLocale();
    const TypedValue value = TypedValue::currency(25000, "USD");
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::Formatting::string(value, Density::compact));
}
BENCHMARK(BM_CurrencyCompact);

void BM_Percent(benchmark::State& state) {
    setLocale();
    const TypedValue value = TypedValue::percent(0.053);
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::Formatting::string(value, Density::regular));
}
BENCHMARK(BM_Percent);

void BM_ClockInZone(benchmark::State& state) {
    setLocale();
    const TypedValue value = TypedValue::clock(std::string("Asia/Tokyo"));
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::Formatting::string(value, Density::regular));
}
BENCHMARK(BM_ClockInZone);

void BM_InlineCode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nimbril::Formatting::renderInlineCode("run `git status` and then `make test` now"));
}
BENCHMARK(BM_InlineCode);

}  // namespace

BENCHMARK_MAIN();
