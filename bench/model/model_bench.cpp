// Reading and writing card payloads through the model, next to nlohmann's plain parse and dump
// of the same bytes. The model's read plus write should stay within twice the plain round.
//
//   cmake --build build --target nimbril_model_bench && build/bench/nimbril_model_bench
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/model/vesk_payload.h"
#include "tests/model/payload_fixtures.h"

namespace {

const nimbril::VeskDecoderSettings kSettings{1.7e9, 2};

// Text in, payload record, text out: what the HTTP API does with every posted card.
void ModelReadWrite(benchmark::State& state) {
    const auto& fixture = nimbril::fixtures::kPayloads[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(fixture.layout));
    for (auto _ : state) {
        auto payload = nimbril::decodeVeskPayload(fixture.json, kSettings);
        if (!payload.ok()) {
            state.SkipWithError(payload.error().readable().c_str());
            break;
        }
        auto text = nimbril::encodeVeskPayload(*payload);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.json.size()));
}

// The same bytes through nlohmann alone: parse and dump.
void PlainParseDump(benchmark::State& state) {
    const auto& fixture = nimbril::fixtures::kPayloads[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(fixture.layout));
    for (auto _ : state) {
        auto text = nlohmann::json::parse(fixture.json).dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.json.size()));
}

constexpr int kLayouts = static_cast<int>(nimbril::fixtures::kPayloads.size());

BENCHMARK(ModelReadWrite)->DenseRange(0, kLayouts - 1);
BENCHMARK(PlainParseDump)->DenseRange(0, kLayouts - 1);

}  // namespace

BENCHMARK_MAIN();
