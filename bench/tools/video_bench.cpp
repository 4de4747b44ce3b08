// The video tool's compress and GIF of a 10 s 1080p clip, run as the application runs them
// (ffprobe through the process runner, ffmpeg as a child whose progress is read), beside the same
// ffmpeg argument vector run bare, in turns. Goal: within 1.05× of bare ffmpeg (the counter "ratio").
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/platform/process/linux_child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/qt_process_runner.h"
#include "app/platform/qt_scheduler.h"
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
    SystemClock clock;
    QtScheduler scheduler{clock};
    std::optional<VideoProcessing> processing;
    Setup() {
        nimbril::testing::ensureCoreApplication();
        if (!programs) return;
        bench::runCommand({programs->ffmpeg.string(), "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                           "testsrc2=size=1920x1080:rate=30:duration=10", "-c:v", "libx264", "-preset", "veryfast",
                           "-crf", "18", clip.string()});
        processing.emplace(VideoProcessing::Ports{
            .probes = runner, .encoders = launcher, .programs = *programs, .scheduler = scheduler});
    }
};

Setup& setup() {
    static Setup made;
    return made;
}

bool waitFor(std::optional<Result<VideoOutcome, FileWorkError>>& answer) {
    return nimbril::testing::runEvents(600, [&] { return answer.has_value(); }) && answer->ok();
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The machine's speed drifts over a run, so the bare command and the tool run in turns, each
// going first every other time, and the ratio is taken over the sums.
template <typename Ours>
void compare(benchmark::State& state, const std::vector<std::string>& bare, const fs::path& bareOutput, Ours ours) {
    double bareSeconds = 0;
    double ourSeconds = 0;
    const auto runBare = [&] {
        const Clock::time_point start = Clock::now();
        const bool ran = bench::runCommand(bare);
        bareSeconds += secondsSince(start);
        fs::remove(bareOutput);
        return ran;
    };
    bool bareFirst = true;
    for (auto _ : state) {
        if (bareFirst && !runBare()) return state.SkipWithError("ffmpeg failed");
        std::optional<Result<VideoOutcome, FileWorkError>> answer;
        const Clock::time_point start = Clock::now();
        ours([&answer](auto got) { answer = std::move(got); });
        if (!waitFor(answer)) return state.SkipWithError("the tool failed");
        const double took = secondsSince(start);
        ourSeconds += took;
        state.SetIterationTime(took);
        if ((*answer)->output) fs::remove(*(*answer)->output);
        if (!bareFirst && !runBare()) return state.SkipWithError("ffmpeg failed");
        bareFirst = !bareFirst;
    }
    const auto runs = double(state.iterations());
    state.counters["bare_ms"] = bareSeconds / runs * 1000;
    state.counters["ours_ms"] = ourSeconds / runs * 1000;
    state.counters["ratio"] = bareSeconds > 0 ? ourSeconds / bareSeconds : 0;
}

void BM_Compress(benchmark::State& state) {
    if (!setup().processing) return state.SkipWithError("ffmpeg is not installed");
    const fs::path out = setup().folder / "bare.mp4";
    std::vector<std::string> bare = FfmpegArguments::compress(VideoPreset::shareable, setup().clip, out);
    bare.insert(bare.begin(), setup().programs->ffmpeg.string());
    compare(state, bare, out, [](auto done) {
        setup().processing->compress(setup().clip, VideoPreset::shareable, {}, {}, std::move(done));
    });
}
BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

void BM_Gif(benchmark::State& state) {
    if (!setup().processing) return state.SkipWithError("ffmpeg is not installed");
    const fs::path out = setup().folder / "bare.gif";
    const GIFPlan plan{480, 270, 150, 10, std::nullopt};
    std::vector<std::string> bare = FfmpegArguments::gif(setup().clip, out, plan, 15);
    bare.insert(bare.begin(), setup().programs->ffmpeg.string());
    compare(state, bare, out,
            [](auto done) { setup().processing->makeGIF(setup().clip, {480, 15, 20}, {}, {}, std::move(done)); });
}
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
