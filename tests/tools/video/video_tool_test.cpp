// The video tool: its form, operations from buttons and drops, and its reports.

#include "app/tools/video/video_tool.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "app/base/file_url.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/fake_process_runner.h"
#include "app/platform/process/process_environment.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_services.h"
#include "tests/support/builtin_tools_rig.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace video_tool_test {

namespace fs = std::filesystem;
using Op = VideoTool::Operation;

ToolValues choices(std::initializer_list<std::pair<const char*, const char*>> chosen) {
    ToolValues values;
    for (const auto& [id, option] : chosen) values.values[id] = ToolValue::choice(option);
    return values;
}

struct OperationCase {
    const char* action;
    ToolValues values;
    std::optional<Op> operation;
};

class VideoToolOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(VideoToolOperations, ComeFromTheActionAndTheForm) {
    EXPECT_EQ(VideoTool::operation(GetParam().action, GetParam().values), GetParam().operation);
}

INSTANTIATE_TEST_SUITE_P(
    VideoTool, VideoToolOperations,
    ::testing::Values(OperationCase{"compress", {}, Op{Op::Kind::compress, VideoPreset::smaller, {}}},
                      OperationCase{"compress", choices({{"preset", "shareable"}}),
                                    Op{Op::Kind::compress, VideoPreset::shareable, {}}},
                      OperationCase{"compress", choices({{"preset", "huge"}}),
                                    Op{Op::Kind::compress, VideoPreset::smaller, {}}},
                      OperationCase{"gif", {}, Op{Op::Kind::gif, VideoPreset::smaller, {480, 15, 20}}},
                      OperationCase{"gif", choices({{"gifWidth", "640"}, {"gifFPS", "20"}}),
                                    Op{Op::Kind::gif, VideoPreset::smaller, {640, 20, 20}}},
                      OperationCase{"gif", choices({{"gifWidth", "wide"}, {"gifFPS", "+10"}}),
                                    Op{Op::Kind::gif, VideoPreset::smaller, {480, 10, 20}}},
                      OperationCase{"gif", choices({{"gifWidth", "+-5"}, {"gifFPS", "1.5"}}),
                                    Op{Op::Kind::gif, VideoPreset::smaller, {480, 15, 20}}},
                      OperationCase{"mp4", {}, Op{Op::Kind::mp4, VideoPreset::smaller, {}}},
                      OperationCase{"audio", {}, Op{Op::Kind::audio, VideoPreset::smaller, {}}},
                      OperationCase{"GIF", {}, std::nullopt}));

class VideoToolReports : public TempFolderTest {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_before, status);
    }
    VideoOutcome made(const std::string& name, std::int64_t before, std::int64_t after,
                      std::optional<std::string> note = std::nullopt) {
        const fs::path output = m_temp.write(name, std::string(static_cast<std::size_t>(after), 'x'));
        return {m_temp / ("source of " + name), output, before, after, std::nullopt, std::move(note)};
    }
    VideoOutcome skipped(const std::string& name) {
        const fs::path source = m_temp / name;
        return {source,
                std::nullopt,
                10,
                10,
                FileReport::Skip{source, "Already as small as it gets", "\u201c" + name + "\u201d is small."},
                std::nullopt};
    }
    icu::Locale m_before = icu::Locale::getDefault();
};

TEST_F(VideoToolReports, CompressingWithOneSkipAndOneFailureWarns) {
    FileBatchResult<VideoOutcome> batch{{made("a (compressed).mp4", 3000, 1000), skipped("b.mov")},
                                        {{m_temp / "c.mov", "It failed."}}};
    const FileReport report = VideoTool::report(Op{Op::Kind::compress, VideoPreset::smaller, {}}, batch);
    EXPECT_EQ(report.tone, Tone::Warning);
    EXPECT_EQ(report.detail, "\u201cb.mov\u201d is small.\nIt failed.");
    EXPECT_EQ(report.outputs.size(), 1u);
}

TEST_F(VideoToolReports, ShareableSaysWhyItIsBiggerOnlyWithoutFailures) {
    const Op shareable{Op::Kind::compress, VideoPreset::shareable, {}};
    FileBatchResult<VideoOutcome> batch{{made("a (compressed).mp4", 1000, 3000)}, {}};
    EXPECT_EQ(VideoTool::report(shareable, batch).detail, "H.264 is bigger than HEVC, but plays everywhere.");
    batch.failures.push_back({m_temp / "c.mov", "It failed."});
    EXPECT_EQ(VideoTool::report(shareable, batch).detail, "It failed.");
    batch.failures.clear();
    EXPECT_EQ(VideoTool::report(Op{Op::Kind::compress, VideoPreset::smaller, {}}, batch).detail, std::nullopt);
}

TEST_F(VideoToolReports, SoundFilesAreCountedAndSummed) {
    const Op audio{Op::Kind::audio, VideoPreset::smaller, {}};
    FileBatchResult<VideoOutcome> one{{made("a (audio).m4a", 10, 2000)}, {}};
    EXPECT_EQ(VideoTool::report(audio, one).headline, "1 audio file \u00b7 " + fileSizeText(2000));
    FileBatchResult<VideoOutcome> two{{made("b (audio).m4a", 10, 2000), made("c (audio).m4a", 10, 3000)}, {}};
    EXPECT_EQ(VideoTool::report(audio, two).headline, "2 audio files \u00b7 " + fileSizeText(5000));
    EXPECT_EQ(VideoTool::report(audio, two).tone, Tone::Positive);
}

TEST_F(VideoToolReports, LongGifsNoteTheirLengthsThreeAtATime) {
    const Op gif{Op::Kind::gif, VideoPreset::smaller, {480, 15, 20}};
    FileBatchResult<VideoOutcome> batch;
    for (int i = 1; i <= 4; ++i)
        batch.values.push_back(
            made("v" + std::to_string(i) + ".gif", 10, 100, "First 20s of " + std::to_string(i) + "m"));
    const FileReport report = VideoTool::report(gif, batch);
    EXPECT_EQ(report.headline, "4 GIFs \u00b7 " + fileSizeText(400));
    EXPECT_EQ(report.detail, "First 20s of 1m\nFirst 20s of 2m\nFirst 20s of 3m\nAnd 1 more.");

    FileBatchResult<VideoOutcome> failed{{}, {{m_temp / "a.mov", "First failure."}, {m_temp / "b.mov", "Second."}}};
    const FileReport none = VideoTool::report(gif, failed);
    EXPECT_EQ(none.headline, "First failure.");
    EXPECT_EQ(none.tone, Tone::Critical);
}

class VideoToolRuns : public TempFolderTest {
protected:
    static std::vector<std::string> addresses(const std::vector<fs::path>& files) {
        std::vector<std::string> found;
        for (const fs::path& file : files) found.push_back(fileAddressOf(file));
        return found;
    }
    FakeProcessRunner probes;
    FakeChildProcessLauncher encoders;
    ManualClock clock;
    ManualScheduler scheduler{clock};
    VideoTool tool{std::make_shared<const VideoProcessing>(VideoProcessing::Ports{
        .probes = probes, .encoders = encoders, .programs = {"/f/ffmpeg", "/f/ffprobe"}, .scheduler = scheduler})};
};

TEST_F(VideoToolRuns, ButtonsWantAVideoAndKnownActions) {
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("mp4", {}, {}, [&answer](auto got) { answer = std::move(got); });
    EXPECT_EQ(answer->error(), ToolError::failed("Drop a video first, or choose one."));
    ToolValues values;
    values.values["files"] = ToolValue::files(addresses({m_temp.write("a.mov", "v")}));
    tool.run("rotate", values, {}, [&answer](auto got) { answer = std::move(got); });
    EXPECT_EQ(answer->error(), ToolError::unsupported());
    std::optional<Result<ToolResult, ToolError>> dropped;
    tool.performDrop("rotate", addresses({m_temp / "a.mov"}), {}, [&dropped](auto got) { dropped = std::move(got); });
    EXPECT_EQ(dropped->error(), ToolError::unsupported());
    EXPECT_TRUE(probes.runs.empty());
}

TEST_F(VideoToolRuns, TwoVideosDroppedOnMakeGifUseTheDefaults) {
    const std::vector<fs::path> files = {m_temp.write("a.mov", "aaaa"), m_temp.write("b.mov", "bbbb")};
    std::vector<ToolProgress> progress;
    RunContext context;
    context.progress = [&progress](const ToolProgress& update) { progress.push_back(update); };
    std::optional<Result<ToolResult, ToolError>> dropped;
    tool.performDrop("gif", addresses(files), context, [&dropped](auto got) { dropped = std::move(got); });
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(probes.runs.size(), 1u);
        probes.finish({ProcessOutcome::Kind::exited,
                       0,
                       R"({"streams":[{"codec_type":"video","width":1920,"height":1080}],"format":{"duration":"30"}})",
                       {},
                       {}});
        FakeChildProcessLauncher::Child& child = encoders.last();
        const auto& arguments = child.request().arguments;
        EXPECT_NE(std::find(arguments.begin(), arguments.end(),
                            "[0:v:0]fps=15,scale=480:270:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse"),
                  arguments.end());
        EXPECT_NE(std::find(arguments.begin(), arguments.end(), "20.000000"), arguments.end());
        writeText(arguments.back().substr(5), "GIF89a");
        child.exit(0);
    }
    ASSERT_TRUE(dropped && dropped->ok());
    EXPECT_EQ((*dropped)->outputs, addresses({m_temp / "a (animated).gif", m_temp / "b (animated).gif"}));
    EXPECT_EQ((*dropped)->detail, "First 20s of 30s\nFirst 20s of 30s");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().label, "a.mov \u00b7 1 of 2");
    EXPECT_EQ(progress.back().fraction, 1.0);
}

TEST_F(VideoToolRuns, ACancelBetweenFilesStopsTheBatch) {
    const std::vector<fs::path> files = {m_temp.write("a.mov", "aaaa"), m_temp.write("b.mov", "bbbb")};
    ToolCancelToken cancel;
    std::optional<Result<ToolResult, ToolError>> dropped;
    tool.performDrop("audio", addresses(files), RunContext{{}, cancel},
                     [&dropped](auto got) { dropped = std::move(got); });
    cancel.cancel();
    probes.finish({ProcessOutcome::Kind::exited, 0, R"({"streams":[{"codec_type":"audio"}]})", {}, {}});
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->error(), ToolError::cancelled());
    EXPECT_EQ(encoders.childCount(), 0u);
    EXPECT_TRUE(probes.runs.empty());
}

TEST(VideoToolRegistration, TheBuiltInToolsMakeItOverTheProcessFacilitiesWhenFfmpegIsThere) {
    FakeProcessRunner probes;
    FakeChildProcessLauncher encoders;
    BuiltinToolsRig rig;
    const auto made = [&rig] {
        for (const auto& tool : BuiltinTools::make(rig.services))
            if (tool->descriptor().id == "tool.video") return dynamic_cast<VideoTool*>(tool.get()) != nullptr;
        return false;
    };
    EXPECT_FALSE(made());
    rig.services.processes = probes;
    rig.services.childProcesses = encoders;
    EXPECT_EQ(made(), VideoPrograms::find(currentProcessEnvironment()).has_value());
}

}  // namespace video_tool_test
}  // namespace nimbril::testing
