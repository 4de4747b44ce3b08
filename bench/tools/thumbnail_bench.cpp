// File thumbnails at side 34 (68 pixels) over 200 mixed pictures (PNG and JPEG, small to
// 2000 pixels, wide and tall): made cold (an empty cache each round) and found warm, beside
// vipsthumbnail -s 68 on the same files. The files are made once, in a temporary folder that
// goes when the run ends.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/images/vips_image_codec.h"
#include "app/render/controls/file_thumbnails.h"
#include "bench/tools/run_command.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

constexpr double kSide = 34;
constexpr int kFiles = 200;

struct Sources {
    fs::path folder;
    std::vector<fs::path> files;
    ~Sources() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const Sources& sources() {
    static const Sources made = [] {
        Sources files;
        std::string pattern = (fs::temp_directory_path() / "nimbril-thumbnail-bench-XXXXXX").string();
        files.folder = ::mkdtemp(pattern.data());
        const QSize sizes[] = {{64, 64}, {640, 480}, {1200, 1600}, {2000, 1000}, {300, 900}};
        for (int i = 0; i < kFiles; ++i) {
            const QSize size = sizes[i % std::size(sizes)];
            QImage image(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    image.setPixel(x, y, qRgb((x + i) % 256, (y * 3) % 256, (x ^ y) % 256));
            const bool jpeg = i % 2 == 0;
            const fs::path file = files.folder / ("picture " + std::to_string(i) + (jpeg ? ".jpg" : ".png"));
            image.save(QString::fromStdString(file.string()), jpeg ? "JPEG" : "PNG");
            files.files.push_back(file);
        }
        return files;
    }();
    return made;
}

std::shared_ptr<const ImageCodec> codec() {
    static const auto made = std::make_shared<VipsImageCodec>();
    return made;
}

void ThumbnailsCold(benchmark::State& state) {
    const auto& files = sources().files;
    for (auto _ : state) {
        FileThumbnails thumbnails(codec());
        for (const fs::path& file : files)
            if (!thumbnails.picture(file, kSide)) {
                state.SkipWithError("a thumbnail failed");
                return;
            }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void ThumbnailsWarm(benchmark::State& state) {
    const auto& files = sources().files;
    FileThumbnails thumbnails(codec());
    for (const fs::path& file : files) thumbnails.picture(file, kSide);
    for (auto _ : state)
        for (const fs::path& file : files) benchmark::DoNotOptimize(thumbnails.picture(file, kSide));
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void ThumbnailsVipsThumbnail(benchmark::State& state) {
    const fs::path out = sources().folder / "vips";
    fs::create_directories(out);
    std::vector<std::string> command = {"vipsthumbnail", "-s", "68", "-o", (out / "%s.png").string()};
    for (const fs::path& file : sources().files) command.push_back(file.string());
    for (auto _ : state)
        if (!bench::runCommand(command)) {
            state.SkipWithError("vipsthumbnail failed");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(ThumbnailsCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ThumbnailsVipsThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ThumbnailsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
