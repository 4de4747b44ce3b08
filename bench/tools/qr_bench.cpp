// The QR tool makes a PNG of what a person types and reads codes from images people drop; these
// put the codec beside the qrencode and zbarimg programs on the same work. The programs run as
// processes, so their figures include starting them; ours write their PNG to a file as well.
#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tools/kit/split_mix64.h"
#include "app/tools/qr/qr_code.h"

namespace {

using nimbril::QRCode::Correction;

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "nimbril_qr_bench";

// 2,000 bytes of link-like text.
const std::string& text() {
    static const std::string sample = [] {
        std::string out;
        for (int i = 0; out.size() < 2000; ++i)
            out += "https://example.com/item/" + std::to_string(i) + "?q=" + std::to_string(i * 7) + "&";
        out.resize(2000);
        return out;
    }();
    return sample;
}

// A 4032 × 3024 JPEG of noise with one code in it, the size of a phone's photo.
const std::filesystem::path& photo() {
    static const std::filesystem::path path = [] {
        std::filesystem::create_directories(kFolder);
        const int width = 4032;
        const int height = 3024;
        std::vector<unsigned char> grey(std::size_t(width) * height);
        nimbril::SplitMix64 noise(11);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                grey[std::size_t(y) * width + x] =
                    (unsigned char)(((x / 9 + y / 13) % 160) + nimbril::boundedDraw(noise, 60));
        const auto matrix = nimbril::QRCode::matrix("https://example.com/menu", Correction::M);
        const int scale = 12;
        const int left = 1500;
        const int top = 1100;
        for (int r = -4; r < matrix->size + 4; ++r)
            for (int c = -4; c < matrix->size + 4; ++c) {
                const bool dark = r >= 0 && c >= 0 && r < matrix->size && c < matrix->size && matrix->dark(r, c);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        grey[std::size_t(top + r * scale + dy) * width + left + c * scale + dx] = dark ? 20 : 235;
            }
        VipsImage* image = vips_image_new_from_memory(grey.data(), grey.size(), width, height, 1, VIPS_FORMAT_UCHAR);
        const std::filesystem::path out = kFolder / "photo.jpg";
        if (!image || vips_jpegsave(image, out.c_str(), "Q", 90, nullptr) != 0) std::abort();
        g_object_unref(image);
        return out;
    }();
    return path;
}

void BM_OurPngOf2000Bytes(benchmark::State& state) {
    std::filesystem::create_directories(kFolder);
    const std::filesystem::path out = kFolder / "ours.png";
    for (auto _ : state) {
        const auto matrix = nimbril::QRCode::matrix(text(), Correction::M);
        const auto png = nimbril::QRCode::png(*matrix, 16);
        std::ofstream(out, std::ios::binary) << *png;
        benchmark::DoNotOptimize(png->size());
    }
}
BENCHMARK(BM_OurPngOf2000Bytes)->Unit(benchmark::kMillisecond);

void BM_QrencodePngOf2000Bytes(benchmark::State& state) {
    std::filesystem::create_directories(kFolder);
    const std::filesystem::path input = kFolder / "text.txt";
    std::ofstream(input, std::ios::binary) << text();
    const std::string command =
        "qrencode -8 -l M -s 16 -m 4 -o '" + (kFolder / "qrencode.png").string() + "' < '" + input.string() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("qrencode is not available");
            break;
        }
}
BENCHMARK(BM_QrencodePngOf2000Bytes)->Unit(benchmark::kMillisecond);

void BM_OurDecodeOfAPhoto(benchmark::State& state) {
    const std::string path = photo().string();
    for (auto _ : state) {
        const auto texts = nimbril::QRCode::decode(path);
        if (!texts.ok() || texts.value().size() != 1) {
            state.SkipWithError("the code was not found");
            break;
        }
    }
}
BENCHMARK(BM_OurDecodeOfAPhoto)->Unit(benchmark::kMillisecond);

void BM_ZbarimgDecodeOfAPhoto(benchmark::State& state) {
    const std::string command = "zbarimg -q --raw -Sdisable -Sqrcode.enable '" + photo().string() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("zbarimg is not available or found no code");
            break;
        }
}
BENCHMARK(BM_ZbarimgDecodeOfAPhoto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0]) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(kFolder, ignored);
    return 0;
}
