// The video tool's plain decisions: presets, ffprobe's answers, GIF sizes and frames, ffmpeg's
// argument vectors and progress lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/tools/video/ffmpeg_arguments.h"
#include "app/tools/video/gif_plan.h"
#include "app/tools/video/video_preset.h"
#include "app/tools/video/video_probe.h"

namespace nimbril::testing {
namespace video_plan_test {

TEST(VideoPresets, HaveTheirRawValuesAndTitles) {
    EXPECT_EQ(VideoPresets::title(VideoPreset::smaller), "Smaller \u00b7 HEVC");
    EXPECT_EQ(VideoPresets::title(VideoPreset::smallest), "Smallest \u00b7 720p");
    EXPECT_EQ(VideoPresets::title(VideoPreset::shareable), "Share \u00b7 H.264");
    EXPECT_EQ(VideoPresets::fromRawValue("shareable"), VideoPreset::shareable);
    EXPECT_EQ(VideoPresets::fromRawValue("Shareable"), std::nullopt);
}

struct SizeCase {
    std::int64_t width, height;
    double rotation;
    std::int64_t asked;
    std::optional<std::pair<std::int64_t, std::int64_t>> size;
};

class GifSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GifSizes, FitTheWidthUprightAndNeverWider) {
    VideoProbe probe;
    probe.width = GetParam().width;
    probe.height = GetParam().height;
    probe.rotation = GetParam().rotation;
    EXPECT_EQ(GIFPlans::size(probe, GetParam().asked), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(GifPlans, GifSizes,
                         ::testing::Values(SizeCase{1920, 1080, 0, 480, std::pair{480, 270}},
                                           SizeCase{1920, 1080, -90, 480, std::pair{480, 853}},
                                           SizeCase{1920, 1080, 270, 480, std::pair{480, 853}},
                                           SizeCase{1920, 1080, 180, 480, std::pair{480, 270}},
                                           SizeCase{320, 240, 0, 640, std::pair{320, 240}},
                                           SizeCase{1000, 1, 0, 10, std::pair{10, 1}},
                                           SizeCase{0, 1080, 0, 480, std::nullopt},
                                           SizeCase{1920, 1080, 0, 0, std::nullopt}));

struct FrameCase {
    double duration;
    std::int64_t fps;
    std::optional<std::int64_t> frames;
    double span;
};

class GifFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GifFrames, CoverTheStartAtTheRate) {
    const auto frames = GIFPlans::frames(GetParam().duration, GetParam().fps, 20);
    ASSERT_EQ(frames.has_value(), GetParam().frames.has_value());
    if (!frames) return;
    EXPECT_EQ(frames->first, *GetParam().frames);
    EXPECT_DOUBLE_EQ(frames->second, GetParam().span);
}

INSTANTIATE_TEST_SUITE_P(GifPlans, GifFrames,
                         ::testing::Values(FrameCase{90, 15, 300, 20}, FrameCase{12, 15, 180, 12},
                                           FrameCase{4.5, 10, 45, 4.5}, FrameCase{0.05, 15, 1, 0.05},
                                           FrameCase{0, 15, std::nullopt, 0}, FrameCase{10, 0, std::nullopt, 0},
                                           FrameCase{std::nan(""), 15, std::nullopt, 0},
                                           FrameCase{1e300, 15, 300, 20}));

TEST(GifPlans, NoteALongerVideo) {
    VideoProbe probe{true, false, 1920, 1080, 0, 90};
    const auto longer = GIFPlans::plan(probe, {480, 15, 20});
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->note, "First 20s of 1m 30s");
    probe.duration = 12;
    EXPECT_EQ(GIFPlans::plan(probe, {480, 15, 20})->note, std::nullopt);
    probe.duration = 0;
    EXPECT_FALSE(GIFPlans::plan(probe, {480, 15, 20}));
}

TEST(VideoProbes, ReadFfprobesAnswer) {
    const auto rotated = VideoProbe::fromJson(R"({"streams":[
        {"codec_type":"video","width":1920,"height":1080,"side_data_list":[{"rotation":-90}]},
        {"codec_type":"audio"}],"format":{"duration":"90.500000"}})");
    EXPECT_EQ(rotated, (VideoProbe{true, true, 1920, 1080, -90, 90.5}));
    const auto tagged = VideoProbe::fromJson(
        R"({"streams":[{"codec_type":"video","width":"640","height":480,"tags":{"rotate":"90"},"duration":"3.5"}]})");
    EXPECT_EQ(tagged, (VideoProbe{true, false, 640, 480, 90, 3.5}));
    const auto cover = VideoProbe::fromJson(
        R"({"streams":[{"codec_type":"audio"},{"codec_type":"video","width":600,"height":600,"disposition":{"attached_pic":1}}],
            "format":{"duration":"n/a"}})");
    EXPECT_EQ(cover, (VideoProbe{false, true, 0, 0, 0, 0}));
    EXPECT_EQ(VideoProbe::fromJson(R"({"streams":[{"codec_type":7,"width":[]}],"format":[]})"), VideoProbe{});
    EXPECT_FALSE(VideoProbe::fromJson("not json"));
}

bool holds(const std::vector<std::string>& arguments, std::initializer_list<const char*> run) {
    const std::vector<std::string> wanted(run.begin(), run.end());
    return std::search(arguments.begin(), arguments.end(), wanted.begin(), wanted.end()) != arguments.end();
}

struct PresetCase {
    VideoPreset preset;
    const char* codec;
    const char* fit;
    bool tagged;
};

class PresetArguments : public ::testing::TestWithParam<PresetCase> {};

TEST_P(PresetArguments, KeepTheirRoles) {
    const auto arguments = FfmpegArguments::compress(GetParam().preset, "/v/-clip.mov", "/v/.out.tmp");
    EXPECT_TRUE(holds(arguments, {"-i", "file:/v/-clip.mov"}));
    EXPECT_TRUE(holds(arguments, {"-c:v", GetParam().codec}));
    EXPECT_TRUE(holds(arguments, {"-vf", GetParam().fit}));
    EXPECT_EQ(holds(arguments, {"-tag:v", "hvc1"}), GetParam().tagged);
    EXPECT_TRUE(holds(arguments, {"-c:a", "aac"}));
    EXPECT_TRUE(holds(arguments, {"-progress", "pipe:1", "-stats_period", "0.25"}));
    EXPECT_TRUE(holds(arguments, {"-f", "mp4", "-y", "file:/v/.out.tmp"}));
    EXPECT_EQ(arguments.back(), "file:/v/.out.tmp");
}

INSTANTIATE_TEST_SUITE_P(
    FfmpegArguments, PresetArguments,
    ::testing::Values(
        PresetCase{VideoPreset::smaller, "libx265",
                   "scale=w='min(1920,iw)':h='min(1080,ih)':force_original_aspect_ratio=decrease:force_divisible_by=2",
                   true},
        PresetCase{VideoPreset::smallest, "libx264",
                   "scale=w='min(1280,iw)':h='min(720,ih)':force_original_aspect_ratio=decrease:force_divisible_by=2",
                   false},
        PresetCase{VideoPreset::shareable, "libx264",
                   "scale=w='min(1920,iw)':h='min(1080,ih)':force_original_aspect_ratio=decrease:force_divisible_by=2",
                   false}));

TEST(FfmpegArguments, CopyReencodeSoundAndGif) {
    EXPECT_TRUE(holds(FfmpegArguments::copyToMp4("/a.mov", "/b"), {"-c", "copy"}));
    EXPECT_TRUE(holds(FfmpegArguments::reencodeToMp4("/a.mov", "/b"), {"-c:v", "libx264", "-crf", "18"}));
    const auto sound = FfmpegArguments::audio("/a.mov", "/b");
    EXPECT_TRUE(holds(sound, {"-map", "0:a:0", "-vn"}));
    EXPECT_TRUE(holds(sound, {"-f", "ipod"}));
    GIFPlan plan{480, 270, 300, 20, std::nullopt};
    const auto gif = FfmpegArguments::gif("/a.mov", "/b", plan, 15);
    EXPECT_TRUE(holds(gif, {"-t", "20.000000", "-i", "file:/a.mov"}));
    EXPECT_TRUE(
        holds(gif, {"-filter_complex",
                    "[0:v:0]fps=15,scale=480:270:flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse"}));
    EXPECT_TRUE(holds(gif, {"-frames:v", "300", "-loop", "0", "-f", "gif"}));
}

TEST(FfmpegProgress, ReadsTimeOrFrames) {
    FfmpegArguments::Progress byTime(10, std::nullopt);
    EXPECT_EQ(byTime.read("out_time_us=2500000\n"), 0.25);
    EXPECT_EQ(byTime.read("out_time_us=N/A"), std::nullopt);
    EXPECT_EQ(byTime.read("out_time_us=99000000"), 1.0);
    EXPECT_EQ(byTime.read("frame=10"), std::nullopt);
    EXPECT_EQ(byTime.read("progress=end"), 1.0);
    EXPECT_EQ(FfmpegArguments::Progress(0, std::nullopt).read("out_time_us=5"), std::nullopt);
    FfmpegArguments::Progress byFrames(20, 300);
    EXPECT_EQ(byFrames.read("frame=150"), 0.5);
    EXPECT_EQ(byFrames.read("out_time_us=2500000"), std::nullopt);
}

}  // namespace video_plan_test
}  // namespace nimbril::testing
