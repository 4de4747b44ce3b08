// Video work over a scripted ffprobe (the process runner's fake) and a scripted ffmpeg (the child
// launcher's fake): names, claims, skips, fallbacks, errors, progress and cancellation.

#include "app/tools/video/video_processing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/fake_process_runner.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace video_processing_test {

namespace fs = std::filesystem;

constexpr const char* kClipProbe = R"({"streams":[{"codec_type":"video","width":1920,"height":1080},
    {"codec_type":"audio"}],"format":{"duration":"90.0"}})";
constexpr const char* kSilentProbe = R"({"streams":[{"codec_type":"video","width":1920,"height":1080}],
    "format":{"duration":"12.0"}})";

class VideoProcessingTest : public TempFolderTest {
protected:
    fs::path clip(const std::string& name = "clip.mov", std::size_t bytes = 1000) {
        return m_temp.write(name, std::string(bytes, 'v'));
    }
    VideoProcessing::Done done() {
        answer.reset();
        return [this](Result<VideoOutcome, FileWorkError> got) { answer = std::move(got); };
    }
    void probeAnswers(const std::string& json, int exitCode = 0) {
        ASSERT_FALSE(probes.runs.empty());
        EXPECT_EQ(probes.runs.front().request.program, "/opt/ff/ffprobe");
        probes.finish({ProcessOutcome::Kind::exited, exitCode, json, {}, {}});
    }
    // The file ffmpeg was asked to write.
    static fs::path target(FakeChildProcessLauncher::Child& child) {
        const std::string last = child.request().arguments.back();
        EXPECT_TRUE(last.starts_with("file:"));
        return last.substr(5);
    }
    // ffmpeg writes `bytes` bytes, reports its time and ends with `status`.
    void encoderFinishes(std::size_t bytes, int status = 0) {
        FakeChildProcessLauncher::Child& child = encoders.last();
        EXPECT_EQ(child.request().program, "/opt/ff/ffmpeg");
        writeText(target(child), std::string(bytes, 'o'));
        child.output("out_time_us=45000000\nprogress=continue\n");
        if (status == 0) child.output("progress=end\n");
        child.exit(status);
    }
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_temp.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string message() {
        EXPECT_TRUE(answer && !answer->ok());
        if (!answer || answer->ok()) return {};
        return fileErrorMessage(answer->error(), std::nullopt, std::nullopt);
    }

    FakeProcessRunner probes;
    FakeChildProcessLauncher encoders;
    // Never advanced: a cancel is noticed at the next progress line.
    ManualClock clock;
    ManualScheduler scheduler{clock};
    VideoProcessing processing{{.probes = probes,
                                .encoders = encoders,
                                .programs = {"/opt/ff/ffmpeg", "/opt/ff/ffprobe"},
                                .scheduler = scheduler}};
    std::optional<Result<VideoOutcome, FileWorkError>> answer;
    std::vector<double> reported;
    FileBatch::FileProgress progress = [this](double share) { reported.push_back(share); };
};

TEST_F(VideoProcessingTest, ACompressionThatSavesNothingIsSkippedAndLeavesNothing) {
    const fs::path source = clip();
    processing.compress(source, VideoPreset::smaller, progress, {}, done());
    probeAnswers(kClipProbe);
    ASSERT_EQ(encoders.childCount(), 1u);
    EXPECT_EQ(encoders.last().request().input, ChildProcessRequest::Input::nullDevice);
    encoderFinishes(1200);
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_FALSE((*answer)->output);
    EXPECT_EQ((*answer)->before, 1000);
    EXPECT_EQ((*answer)->after, 1000);
    ASSERT_TRUE((*answer)->skip);
    EXPECT_EQ((*answer)->skip->headline, "Already as small as it gets");
    EXPECT_EQ((*answer)->skip->sentence,
              "\u201cclip.mov\u201d is already as small as it gets, so nothing new was saved.");
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
    EXPECT_EQ(reported, (std::vector<double>{0.5, 1.0}));
}

TEST_F(VideoProcessingTest, ShareableKeepsALargerFileAndNamesNeverCollide) {
    const fs::path source = clip();
    clip("clip (compressed).mp4", 5);
    processing.compress(source, VideoPreset::shareable, progress, {}, done());
    probeAnswers(kClipProbe);
    encoderFinishes(1500);
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ((*answer)->output, m_temp / "clip (compressed 2).mp4");
    EXPECT_EQ((*answer)->after, 1500);
    EXPECT_EQ(fs::file_size(m_temp / "clip (compressed).mp4"), 5u);
    EXPECT_EQ(names(), (std::vector<std::string>{"clip (compressed 2).mp4", "clip (compressed).mp4", "clip.mov"}));
}

// An output gets the mode every file the person makes gets, from their umask, as the image and
// PDF tools' outputs do; never one for its owner alone.
TEST_F(VideoProcessingTest, OutputsTakeThePersonsUsualMode) {
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    const Case cases[] = {{022, 0644}, {002, 0664}, {077, 0600}};
    const mode_t before = ::umask(022);
    int n = 0;
    for (const Case& c : cases) {
        ::umask(c.umask);
        processing.compress(clip("clip " + std::to_string(n++) + ".mov"), VideoPreset::shareable, progress, {}, done());
        probeAnswers(kClipProbe);
        encoderFinishes(1500);
        ASSERT_TRUE(answer && answer->ok()) << std::oct << c.umask;
        ASSERT_TRUE((*answer)->output);
        struct stat status {};
        ASSERT_EQ(::stat((*answer)->output->c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.mode) << std::oct << c.umask;
    }
    ::umask(before);
}

TEST_F(VideoProcessingTest, AnEncodeRefusedAtOnceAsksForAnotherPreset) {
    processing.compress(clip(), VideoPreset::smaller, progress, {}, done());
    probeAnswers(kClipProbe);
    FakeChildProcessLauncher::Child& child = encoders.last();
    child.errorOutput("Unknown encoder 'libx265'\n");
    child.exit(1);
    EXPECT_EQ(message(),
              "Couldn\u2019t export \u201cclip.mov\u201d. Its format doesn\u2019t allow that. Try another preset.");
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
}

TEST_F(VideoProcessingTest, AFullDiskIsNamedAsSuch) {
    processing.compress(clip(), VideoPreset::smaller, progress, {}, done());
    probeAnswers(kClipProbe);
    FakeChildProcessLauncher::Child& child = encoders.last();
    child.output("out_time_us=1000000\n");
    child.errorOutput("av_interleaved_write_frame(): No space left on device\n");
    child.exit(1);
    ASSERT_TRUE(answer && !answer->ok());
    EXPECT_EQ(std::get<FileToolError>(answer->error()).kind, FileToolError::Kind::diskFull);
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
}

TEST_F(VideoProcessingTest, AnMp4IsSkippedByItsNameAlone) {
    const fs::path source = m_temp.write("clip.mp4", "not really a video");
    processing.convertToMP4(source, progress, {}, done());
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ((*answer)->skip, FileReport::Skip::alreadyFormat(source, "MP4"));
    EXPECT_EQ((*answer)->skip->headline, "Already an MP4");
    EXPECT_TRUE(probes.runs.empty());
    EXPECT_EQ(encoders.childCount(), 0u);
}

TEST_F(VideoProcessingTest, AStreamCopyThatFailsIsEncodedAgain) {
    processing.convertToMP4(clip(), progress, {}, done());
    probeAnswers(kClipProbe);
    ASSERT_EQ(encoders.childCount(), 1u);
    const auto& copy = encoders.last().request().arguments;
    EXPECT_NE(std::find(copy.begin(), copy.end(), "copy"), copy.end());
    encoders.last().errorOutput("Could not find tag for codec prores in stream #0\n");
    encoders.last().exit(1);
    EXPECT_FALSE(answer);
    ASSERT_EQ(encoders.childCount(), 2u);
    const auto& encode = encoders.last().request().arguments;
    EXPECT_NE(std::find(encode.begin(), encode.end(), "libx264"), encode.end());
    encoderFinishes(700);
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ((*answer)->output, m_temp / "clip (converted).mp4");
    EXPECT_EQ(names(), (std::vector<std::string>{"clip (converted).mp4", "clip.mov"}));
}

TEST_F(VideoProcessingTest, SoundNeedsASoundStreamAndAFile) {
    processing.extractAudio(clip(), progress, {}, done());
    probeAnswers(kSilentProbe);
    EXPECT_EQ(message(), "\u201cclip.mov\u201d has no sound to extract.");
    processing.extractAudio(m_temp / "gone.mov", progress, {}, done());
    EXPECT_EQ(std::get<FileToolError>(answer->error()), FileToolError::missing(m_temp / "gone.mov"));

    processing.extractAudio(m_temp / "clip.mov", progress, {}, done());
    probeAnswers(kClipProbe);
    encoderFinishes(300);
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ((*answer)->output, m_temp / "clip (audio).m4a");
}

TEST_F(VideoProcessingTest, AnUnreadableFileIsNotAVideo) {
    processing.makeGIF(clip("notes.mov"), {}, progress, {}, done());
    probeAnswers("", 1);
    EXPECT_EQ(std::get<FileToolError>(answer->error()),
              FileToolError::unreadable(m_temp / "notes.mov", FileNoun::Kind::video));
}

TEST_F(VideoProcessingTest, AGifOfTheFirstTwentySecondsCarriesANote) {
    processing.makeGIF(clip(), {480, 15, 20}, progress, {}, done());
    probeAnswers(kClipProbe);
    const auto& arguments = encoders.last().request().arguments;
    const auto frames = std::find(arguments.begin(), arguments.end(), "-frames:v");
    ASSERT_NE(frames, arguments.end());
    EXPECT_EQ(*(frames + 1), "300");
    EXPECT_NE(std::find(arguments.begin(), arguments.end(),
                        "[0:v:0]fps=15,scale=480:270:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse"),
              arguments.end());
    encoders.last().output("frame=150\n");
    encoderFinishes(400);
    ASSERT_TRUE(answer && answer->ok());
    EXPECT_EQ((*answer)->output, m_temp / "clip (animated).gif");
    EXPECT_EQ((*answer)->note, "First 20s of 1m 30s");
    EXPECT_EQ(reported.front(), 0.5);
}

TEST_F(VideoProcessingTest, TooShortForAGifWritesNothing) {
    processing.makeGIF(clip(), {480, 15, 20}, progress, {}, done());
    probeAnswers(R"({"streams":[{"codec_type":"video","width":640,"height":480}],"format":{"duration":"0"}})");
    EXPECT_EQ(message(), "Couldn\u2019t export \u201cclip.mov\u201d. It\u2019s too short to make a GIF from.");
    EXPECT_EQ(encoders.childCount(), 0u);
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
}

TEST_F(VideoProcessingTest, ACancelEndsFfmpegAndLeavesNoFile) {
    ToolCancelToken cancel;
    processing.compress(clip(), VideoPreset::smaller, progress, cancel, done());
    probeAnswers(kClipProbe);
    FakeChildProcessLauncher::Child& child = encoders.last();
    writeText(target(child), "half");
    child.output("out_time_us=1000000\n");
    EXPECT_FALSE(child.wasAskedToTerminate());
    cancel.cancel();
    child.output("out_time_us=2000000\n");
    EXPECT_TRUE(child.wasAskedToTerminate());
    child.exit(15);
    ASSERT_TRUE(answer && !answer->ok());
    EXPECT_TRUE(isCancellation(answer->error()));
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
}

TEST_F(VideoProcessingTest, AnEncoderThatCannotStartFailsTheFile) {
    encoders.setLaunchFailure("No such file");
    processing.makeGIF(clip(), {480, 15, 20}, progress, {}, done());
    probeAnswers(kClipProbe);
    EXPECT_EQ(message(), "Couldn\u2019t export \u201cclip.mov\u201d.");
    EXPECT_EQ(names(), std::vector<std::string>{"clip.mov"});
}

TEST(VideoPrograms, AreFoundOnThePath) {
    TempFolder folder;
    EXPECT_FALSE(VideoPrograms::find({{"PATH", folder.path().string()}}));
    for (const char* name : {"ffmpeg", "ffprobe"}) {
        const fs::path program = folder.write(std::string("bin/") + name, "#!/bin/sh\n");
        fs::permissions(program, fs::perms::owner_all);
    }
    const auto found = VideoPrograms::find({{"PATH", "relative:" + (folder.path() / "bin").string()}});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ffmpeg, folder.path() / "bin" / "ffmpeg");
    EXPECT_FALSE(VideoPrograms::find({}));
}

}  // namespace video_processing_test
}  // namespace nimbril::testing
