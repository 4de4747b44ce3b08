// The JSON tool reads and writes whatever a person pastes; these put our reader and writer beside
// jq on one generated 20 MB document (jq runs as a process over the same file, so its figures
// include starting it and writing its output to /dev/null).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"

namespace {

using nimbril::JSONParser;

// Nested records with strings and numbers, about 20 MB.
std::string generated() {
    std::mt19937 random(7);
    std::string text = "{\"records\":[";
    for (int i = 0; text.size() < 20'000'000; ++i) {
        if (i > 0) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"record " + std::to_string(random()) +
                "\",\"score\":" + std::to_string(random() % 1000) + "." + std::to_string(random() % 100) +
                ",\"tags\":[\"a\",\"b\\u00e9\",\"c\\n\"],\"owner\":{\"first\":\"Ann\",\"last\":\"Lee\",\"age\":" +
                std::to_string(random() % 90) + ",\"address\":{\"city\":\"Tórshavn\",\"zip\":\"" +
                std::to_string(random() % 100000) + "\"}},\"active\":" + (i % 2 ? "true" : "false") +
                ",\"parent\":null}";
    }
    return text + "]}";
}

struct Sample {
    Sample() : text(generated()), path(std::filesystem::temp_directory_path() / "nimbril_json_bench.json") {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~Sample() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::string text;
    std::filesystem::path path;
};

const Sample& sample() {
    static const Sample made;
    return made;
}

void readAndWrite(benchmark::State& state, std::optional<std::string_view> indent) {
    const std::string& text = sample().text;
    for (auto _ : state) {
        auto document = JSONParser(text).parseDocument();
        if (!document.ok()) {
            state.SkipWithError(document.error().description().c_str());
            return;
        }
        std::string out;
        nimbril::JSONDocument::write(document.value(), out, indent);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void jq(benchmark::State& state, const char* options) {
    const std::string command = std::string("jq ") + options + " '" + sample().path.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("jq is not available");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sample().text.size()));
}

void BM_ReadAndFormat(benchmark::State& state) { readAndWrite(state, "  "); }
void BM_JqFormat(benchmark::State& state) { jq(state, "."); }
void BM_ReadAndMinify(benchmark::State& state) { readAndWrite(state, std::nullopt); }
void BM_JqMinify(benchmark::State& state) { jq(state, "-c ."); }

BENCHMARK(BM_ReadAndFormat)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_JqFormat)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadAndMinify)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_JqMinify)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
