// The image tool's two heavy jobs over libvips, beside the vips command and ImageMagick's convert
// on the same files: a 24-megapixel JPEG resized to 50 % and saved as JPEG at quality 80, and a
// 4000 × 3000 PNG saved as JPEG at quality 80. The source files are made once, in a temporary
// folder that goes when the run ends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <vips/vips.h>

#include "app/platform/images/vips_image_codec.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/image/image_processing.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

struct Sources {
    fs::path folder;
    fs::path jpeg;  // 6000 × 4000
    fs::path png;   // 4000 × 3000
};

// A ramp with grain in three bands, so the encoders have real work.
VipsImage* picture(int width, int height) {
    VipsImage *ramp = nullptr, *scaled = nullptr, *noise = nullptr, *grainy = nullptr, *inverse = nullptr,
              *lifted = nullptr, *joined = nullptr, *bytes = nullptr;
    vips_grey(&ramp, width, height, nullptr);
    vips_linear1(ramp, &scaled, 255, 0, nullptr);
    vips_gaussnoise(&noise, width, height, "sigma", 12.0, "mean", 0.0, nullptr);
    vips_add(scaled, noise, &grainy, nullptr);
    vips_linear1(grainy, &inverse, -1, 255, nullptr);
    vips_linear1(noise, &lifted, 1, 128, nullptr);
    VipsImage* bands[] = {grainy, inverse, lifted};
    vips_bandjoin(bands, &joined, 3, nullptr);
    vips_cast(joined, &bytes, VIPS_FORMAT_UCHAR, nullptr);
    for (VipsImage* image : {ramp, scaled, noise, grainy, inverse, lifted, joined}) g_object_unref(image);
    return bytes;
}

const Sources& sources() {
    static const Sources made = [] {
        Sources files;
        std::string pattern = (fs::temp_directory_path() / "nimbril-image-bench-XXXXXX").string();
        files.folder = ::mkdtemp(pattern.data());
        files.jpeg = files.folder / "photo.jpg";
        files.png = files.folder / "screen.png";
        VipsImage* photo = picture(6000, 4000);
        vips_jpegsave(photo, files.jpeg.c_str(), "Q", 92, nullptr);
        g_object_unref(photo);
        VipsImage* screen = picture(4000, 3000);
        vips_pngsave(screen, files.png.c_str(), "compression", 6, nullptr);
        g_object_unref(screen);
        return files;
    }();
    return made;
}

const ImageProcessing& processing() {
    static const ImageProcessing made(std::make_shared<VipsImageCodec>());
    return made;
}

void runJob(benchmark::State& state, const fs::path& source, const ImageJob& job) {
    for (auto _ : state) {
        const auto outcome = processing().process(source, job);
        if (!outcome.ok() || !outcome->output) {
            state.SkipWithError("the job failed");
            return;
        }
        state.PauseTiming();
        FileOutputs::discard(*outcome->output);
        state.ResumeTiming();
    }
}

void runCommand(benchmark::State& state, const std::string& command, const fs::path& output) {
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            return;
        }
        state.PauseTiming();
        FileOutputs::discard(output);
        state.ResumeTiming();
    }
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void ResizeHalfOurs(benchmark::State& state) {
    runJob(state, sources().jpeg, ImageJob{ImageFormat::jpeg, ImageResize::scale(0.5), 0.8});
}
void ResizeHalfVipsThumbnail(benchmark::State& state) {
    const fs::path out = sources().folder / "vips-half.jpg";
    runCommand(state, "vips thumbnail " + quoted(sources().jpeg) + " '" + out.string() + "[Q=80]' 3000", out);
}
void ResizeHalfConvert(benchmark::State& state) {
    const fs::path out = sources().folder / "magick-half.jpg";
    runCommand(state, "convert " + quoted(sources().jpeg) + " -resize 50% -quality 80 " + quoted(out), out);
}
void PngToJpegOurs(benchmark::State& state) {
    runJob(state, sources().png, ImageJob{ImageFormat::jpeg, ImageResize::original(), 0.8});
}
void PngToJpegVipsCopy(benchmark::State& state) {
    const fs::path out = sources().folder / "vips-copy.jpg";
    runCommand(state, "vips copy " + quoted(sources().png) + " '" + out.string() + "[Q=80]'", out);
}
void PngToJpegConvert(benchmark::State& state) {
    const fs::path out = sources().folder / "magick-copy.jpg";
    runCommand(state, "convert " + quoted(sources().png) + " -quality 80 " + quoted(out), out);
}

BENCHMARK(ResizeHalfOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ResizeHalfVipsThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ResizeHalfConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PngToJpegOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PngToJpegVipsCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PngToJpegConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace nimbril

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(nimbril::sources().folder, ignored);
    return 0;
}
