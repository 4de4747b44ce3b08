// The encode tool's Base64 over 64 MiB beside coreutils' base64 on the same file. coreutils runs
// as a process over the file (its figures include starting it, reading the file and writing to
// /dev/null); ours works on the bytes in memory. Decoding reads coreutils' own output, wrapped at
// 76 columns, so ours also strips the line breaks as the codec's validation does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/tools/codecs/text_codec.h"

namespace {

namespace TextCodec = nimbril::TextCodec;

constexpr std::size_t kSize = std::size_t{64} << 20;

struct Sample {
    Sample()
        : bytesPath(std::filesystem::temp_directory_path() / "nimbril_codec_bench.bin"),
          encodedPath(std::filesystem::temp_directory_path() / "nimbril_codec_bench.b64") {
        std::mt19937_64 random(11);
        bytes.resize(kSize);
        for (std::size_t at = 0; at < kSize; at += 8) {
            const std::uint64_t word = random();
            for (std::size_t i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
        }
        std::ofstream(bytesPath, std::ios::binary) << bytes;
        const std::string command = "base64 '" + bytesPath.string() + "' > '" + encodedPath.string() + "'";
        if (std::system(command.c_str()) == 0) {
            std::ifstream in(encodedPath, std::ios::binary);
            std::ostringstream read;
            read << in.rdbuf();
            wrapped = read.str();
        }
    }
    ~Sample() {
        std::error_code ignored;
        std::filesystem::remove(bytesPath, ignored);
        std::filesystem::remove(encodedPath, ignored);
    }
    std::string bytes;
    std::string wrapped;  // coreutils' encoding, with its line breaks
    std::filesystem::path bytesPath;
    std::filesystem::path encodedPath;
};

const Sample& sample() {
    static const Sample made;
    return made;
}

void processed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
}

void BM_Base64Encode(benchmark::State& state) {
    sample();  // made before the clock runs
    for (auto _ : state) {
        std::string encoded = TextCodec::encode(sample().bytes, TextCodec::Format::base64);
        benchmark::DoNotOptimize(encoded.data());
    }
    processed(state);
}

void BM_Base64Decode(benchmark::State& state) {
    if (sample().wrapped.empty()) return state.SkipWithError("coreutils base64 is not available");
    const auto once = TextCodec::base64Data(sample().wrapped, "Base64");
    if (!once.ok() || once.value() != sample().bytes) return state.SkipWithError("decoding went wrong");
    for (auto _ : state) {
        auto decoded = TextCodec::base64Data(sample().wrapped, "Base64");
        benchmark::DoNotOptimize(decoded.value().data());
    }
    processed(state);
}

void coreutils(benchmark::State& state, const std::string& command) {
    sample();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) return state.SkipWithError("coreutils base64 is not available");
    }
    processed(state);
}

void BM_CoreutilsEncode(benchmark::State& state) {
    coreutils(state, "base64 '" + sample().bytesPath.string() + "' > /dev/null");
}

void BM_CoreutilsDecode(benchmark::State& state) {
    coreutils(state, "base64 -d '" + sample().encodedPath.string() + "' > /dev/null");
}

BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CoreutilsEncode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CoreutilsDecode)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
