// The PDF tool's heavy work beside the commands people would otherwise use: splitting and merging
// a 200-page PDF beside qpdf --split-pages and qpdf --empty --pages, and saving ten pages as PNG at
// 144 dpi beside pdftoppm -r 144. The commands' figures include starting them. Goal: within 1.2×.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/platform/images/vips_image_codec.h"
#include "app/platform/pdf/qpdf_pdf_engine.h"
#include "app/tools/pdf/pdf_processing.h"
#include "bench/tools/run_command.h"
#include "tests/platform/file_tools/pdf_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nimbril::bench::runCommand;

struct Fixtures {
    nimbril::testing::TempFolder folder;
    fs::path big = folder / "big.pdf";
    fs::path other = folder / "other.pdf";
    fs::path ten = folder / "ten.pdf";
    Fixtures() {
        std::vector<nimbril::testing::FixturePage> pages(200, {612, 792, 0, 4000});
        nimbril::testing::writeFixturePdf(big, pages);
        nimbril::testing::writeFixturePdf(other, pages);
        nimbril::testing::writeFixturePdf(ten, std::vector<nimbril::testing::FixturePage>(10, {612, 792, 0, 0}));
    }
};

Fixtures& fixtures() {
    static Fixtures made;
    return made;
}

const nimbril::PdfProcessing& processing() {
    static nimbril::QpdfPdfEngine engine;
    static nimbril::VipsImageCodec codec;
    static nimbril::PdfProcessing made(engine, codec);
    return made;
}

void BM_SplitOurs(benchmark::State& state) {
    for (auto _ : state) {
        auto split = processing().split(fixtures().big, {});
        if (!split.ok()) state.SkipWithError("split failed");
        state.PauseTiming();
        if (split.ok()) fs::remove_all(split->folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplitOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SplitQpdf(benchmark::State& state) {
    const fs::path out = fixtures().folder / "qpdf-split";
    for (auto _ : state) {
        fs::create_directories(out);
        if (!runCommand({"qpdf", "--split-pages", fixtures().big.string(), (out / "page-%d.pdf").string()}))
            state.SkipWithError("qpdf failed");
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplitQpdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeOurs(benchmark::State& state) {
    const fs::path out = fixtures().folder / "merged.pdf";
    for (auto _ : state) {
        if (!processing().merge({fixtures().big, fixtures().other}, out, {}).ok()) state.SkipWithError("merge failed");
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeQpdf(benchmark::State& state) {
    const fs::path out = fixtures().folder / "qpdf-merged.pdf";
    for (auto _ : state) {
        if (!runCommand(
                {"qpdf", "--empty", "--pages", fixtures().big.string(), fixtures().other.string(), "--", out.string()}))
            state.SkipWithError("qpdf failed");
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeQpdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderOurs(benchmark::State& state) {
    for (auto _ : state) {
        auto images = processing().images(fixtures().ten, nimbril::ImageFormat::png, 2, {});
        if (!images.ok()) state.SkipWithError("images failed");
        state.PauseTiming();
        if (images.ok()) fs::remove_all(images->output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderOurs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPdftoppm(benchmark::State& state) {
    const fs::path out = fixtures().folder / "ppm";
    for (auto _ : state) {
        fs::create_directories(out);
        if (!runCommand({"pdftoppm", "-r", "144", "-png", fixtures().ten.string(), (out / "page").string()}))
            state.SkipWithError("pdftoppm failed");
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderPdftoppm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
