// The video tool's work through the real ffprobe and ffmpeg, as the application runs them (the
// Qt process runner and the Linux child launcher), over clips made in the test from ffmpeg's
// lavfi sources.

#include "app/tools/video/video_processing.h"

#include <gtest/gtest.h>

#include "app/platform/images/vips_image_codec.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/qt_process_runner.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace ffmpeg_video_test {

namespace fs = std::filesystem;

class FfmpegVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureCoreApplication();
        programs = VideoPrograms::find(currentProcessEnvironment());
        if (!programs) return;
        folder = new TempFolder();
        // A clip with sound (PCM, which MP4 cannot take as it is), one without, and a longer one.
        makeClip("clip.mov", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi", "-i",
                              "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "pcm_s16le"});
        makeClip("silent.mov", {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4"});
        makeClip("long.mkv",
                 {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25:duration=30", "-c:v", "mpeg4", "-q:v", "2"});
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static void makeClip(const std::string& name, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-nostdin", "-hide_banner", "-loglevel", "error"});
        arguments.push_back((folder->path() / name).string());
        QtProcessRunner runner;
        std::optional<ProcessOutcome> outcome;
        runner.start({programs->ffmpeg.string(), arguments, {}, std::nullopt, 60, true},
                     [&outcome](ProcessOutcome got) { outcome = std::move(got); });
        ASSERT_TRUE(runEvents(60, [&] { return outcome.has_value(); }));
        ASSERT_EQ(outcome->exitCode, 0) << outcome->output;
    }
    void SetUp() override {
        if (!programs) GTEST_SKIP() << "ffmpeg is not installed";
        work = std::make_unique<TempFolder>();
        for (const char* name : {"clip.mov", "silent.mov", "long.mkv"})
            fs::copy_file(folder->path() / name, work->path() / name);
    }
    Result<VideoOutcome, FileWorkError> wait(std::optional<Result<VideoOutcome, FileWorkError>>& answer) {
        EXPECT_TRUE(runEvents(120, [&] { return answer.has_value(); }));
        return answer.value_or(Result<VideoOutcome, FileWorkError>(FileWorkError(ToolError::failed("no answer"))));
    }
    VideoProcessing::Done into(std::optional<Result<VideoOutcome, FileWorkError>>& answer) {
        return [&answer](Result<VideoOutcome, FileWorkError> got) { answer = std::move(got); };
    }
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(work->path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    static inline std::optional<VideoPrograms> programs;
    static inline TempFolder* folder = nullptr;
    std::unique_ptr<TempFolder> work;
    QtProcessRunner runner;
    LinuxChildProcessLauncher launcher;
    // Never advanced: a cancel is noticed at the next progress line.
    ManualClock clock;
    ManualScheduler scheduler{clock};
    VideoProcessing processing{{.probes = runner,
                                .encoders = launcher,
                                .programs = programs.value_or(VideoPrograms{}),
                                .scheduler = scheduler}};
};

TEST_F(FfmpegVideoTest, MakesALoopingGifOfThePlannedFrames) {
    std::optional<Result<VideoOutcome, FileWorkError>> answer;
    std::vector<double> shares;
    processing.makeGIF(
        work->path() / "clip.mov", {160, 10, 20}, [&](double share) { shares.push_back(share); }, {}, into(answer));
    const auto made = wait(answer);
    ASSERT_TRUE(made.ok()) << fileErrorMessage(made.error(), std::nullopt, std::nullopt);
    EXPECT_EQ(made->output, work->path() / "clip (animated).gif");
    EXPECT_EQ(made->note, std::nullopt);
    const auto header = VipsImageCodec().header(*made->output);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 160);
    EXPECT_EQ(header->height, 120);
    EXPECT_EQ(header->imageCount, 20);
    EXPECT_NE(readText(*made->output).find(std::string("NETSCAPE2.0\x03\x01\x00\x00", 15)), std::string::npos)
        << "loops forever";
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares.back(), 1.0);
    EXPECT_EQ(names(), (std::vector<std::string>{"clip (animated).gif", "clip.mov", "long.mkv", "silent.mov"}));
}

TEST_F(FfmpegVideoTest, CompressesAndKeepsTheSoundApart) {
    std::optional<Result<VideoOutcome, FileWorkError>> answer;
    processing.compress(work->path() / "long.mkv", VideoPreset::smallest, {}, {}, into(answer));
    const auto compressed = wait(answer);
    ASSERT_TRUE(compressed.ok()) << fileErrorMessage(compressed.error(), std::nullopt, std::nullopt);
    ASSERT_TRUE(compressed->output);
    EXPECT_LT(compressed->after, compressed->before);

    answer.reset();
    processing.extractAudio(work->path() / "silent.mov", {}, {}, into(answer));
    EXPECT_EQ(std::get<FileToolError>(wait(answer).error()), FileToolError::noAudio(work->path() / "silent.mov"));
    answer.reset();
    processing.extractAudio(work->path() / "clip.mov", {}, {}, into(answer));
    const auto sound = wait(answer);
    ASSERT_TRUE(sound.ok());
    EXPECT_EQ(sound->output, work->path() / "clip (audio).m4a");
    EXPECT_GT(sound->after, 1000);
}

TEST_F(FfmpegVideoTest, AStreamThatMp4CannotHoldIsEncodedAgain) {
    std::optional<Result<VideoOutcome, FileWorkError>> answer;
    processing.convertToMP4(work->path() / "clip.mov", {}, {}, into(answer));
    const auto converted = wait(answer);
    ASSERT_TRUE(converted.ok()) << fileErrorMessage(converted.error(), std::nullopt, std::nullopt);
    EXPECT_EQ(converted->output, work->path() / "clip (converted).mp4");
    EXPECT_GT(converted->after, 1000);
    EXPECT_EQ(names(), (std::vector<std::string>{"clip (converted).mp4", "clip.mov", "long.mkv", "silent.mov"}));
}

TEST_F(FfmpegVideoTest, ACancelStopsFfmpegAndLeavesNothing) {
    std::optional<Result<VideoOutcome, FileWorkError>> answer;
    ToolCancelToken cancel;
    bool begun = false;
    processing.compress(
        work->path() / "long.mkv", VideoPreset::smaller, [&](double) { begun = true; }, cancel, into(answer));
    ASSERT_TRUE(runEvents(60, [&] { return begun || answer.has_value(); }));
    cancel.cancel();
    const auto stopped = wait(answer);
    ASSERT_FALSE(stopped.ok());
    EXPECT_TRUE(isCancellation(stopped.error()));
    EXPECT_EQ(names(), (std::vector<std::string>{"clip.mov", "long.mkv", "silent.mov"}));
}

}  // namespace ffmpeg_video_test
}  // namespace nimbril::testing
