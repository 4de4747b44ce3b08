// The video tool's compress and GIF of a 10 s 1080p clip, run as the application runs them
// (ffprobe through the process runner, ffmpeg as a child whose progress is read), beside the same
// ffmpeg argument vector run bare. Goal: within 1.05× of bare ffmpeg.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <filesystem>
#include <optional>

#include "app/platform/process/linux_child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/qt_process_runner.h"
#include "app/tools/video/ffmpeg_arguments.h"
#include "app/tools/video/video_processing.h"
#include "bench/tools/run_command.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace nimbril;

struct Setup {
    nimbril::testing::TempFolder folder;
    fs::path clip = folder / "clip.mkv";
    std::optional<VideoPrograms> programs = VideoPrograms::find(currentProcessEnvironment());
    QtProcessRunner runner;
    LinuxChildProcessLauncher launcher;
    std::optional<VideoProcessing> processing;
    Setup() {
        nimbril::testing::ensureCoreApplication();
        if (!programs) return;
        bench::runCommand({programs->ffmpeg.string(), "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                           "testsrc2=size=1920x1080:rate=30:duration=10", "-c:v", "libx264", "-preset", "veryfast",
                           "-crf", "18", clip.string()});
        processing.emplace(runner, launcher, *programs);
    }
};

Setup& setup() {
    static Setup made;
    return made;
}

bool waitFor(std::optional<Result<VideoOutcome, FileWorkError>>& answer) {
    return nimbril::testing::runEvents(600, [&] { return answer.has_value(); }) && answer->ok();
}

void BM_CompressOurs(benchmark::State& state) {
    if (!setup().processing) return state.SkipWithError("ffmpeg is not installed");
    for (auto _ : state) {
        std::optional<Result<VideoOutcome, FileWorkError>> answer;
        setup().processing->compress(setup().clip, VideoPreset::shareable, {}, {},
                                     [&answer](auto got) { answer = std::move(got); });
        if (!waitFor(answer)) state.SkipWithError("compress failed");
        state.PauseTiming();
        if (answer && answer->ok() && (*answer)->output) fs::remove(*(*answer)->output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_CompressBare(benchmark::State& state) {
    if (!setup().programs) return state.SkipWithError("ffmpeg is not installed");
    const fs::path out = setup().folder / "bare.mp4";
    for (auto _ : state) {
        std::vector<std::string> command = FfmpegArguments::compress(VideoPreset::shareable, setup().clip, out);
        command.insert(command.begin(), setup().programs->ffmpeg.string());
        if (!bench::runCommand(command)) state.SkipWithError("ffmpeg failed");
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompressBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_GifOurs(benchmark::State& state) {
    if (!setup().processing) return state.SkipWithError("ffmpeg is not installed");
    for (auto _ : state) {
        std::optional<Result<VideoOutcome, FileWorkError>> answer;
        setup().processing->makeGIF(setup().clip, {480, 15, 20}, {}, {},
                                    [&answer](auto got) { answer = std::move(got); });
        if (!waitFor(answer)) state.SkipWithError("GIF failed");
        state.PauseTiming();
        if (answer && answer->ok() && (*answer)->output) fs::remove(*(*answer)->output);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GifOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GifBare(benchmark::State& state) {
    if (!setup().programs) return state.SkipWithError("ffmpeg is not installed");
    const fs::path out = setup().folder / "bare.gif";
    const GIFPlan plan{480, 270, 150, 10, std::nullopt};
    for (auto _ : state) {
        std::vector<std::string> command = FfmpegArguments::gif(setup().clip, out, plan, 15);
        command.insert(command.begin(), setup().programs->ffmpeg.string());
        if (!bench::runCommand(command)) state.SkipWithError("ffmpeg failed");
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GifBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
