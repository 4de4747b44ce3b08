#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/video/gif_plan.h"
#include "app/tools/video/video_preset.h"

// The argument vectors of ffprobe and ffmpeg for the video tool's work (never a shell line), and
// the reading of ffmpeg's progress lines. Files are named with the "file:" protocol, so a name
// is never read as an option or as another protocol.
namespace nimbril::FfmpegArguments {

std::vector<std::string> probe(const std::filesystem::path& file);

// HEVC (tagged hvc1) within 1920 × 1080, H.264 within 1280 × 720 or within 1920 × 1080, with AAC
// sound, into MP4.
std::vector<std::string> compress(VideoPreset preset, const std::filesystem::path& source,
                                  const std::filesystem::path& output);
// The streams copied as they are into MP4.
std::vector<std::string> copyToMp4(const std::filesystem::path& source, const std::filesystem::path& output);
// H.264 and AAC at high quality into MP4, for what cannot be copied.
std::vector<std::string> reencodeToMp4(const std::filesystem::path& source, const std::filesystem::path& output);
// The first sound stream as AAC in an M4A file.
std::vector<std::string> audio(const std::filesystem::path& source, const std::filesystem::path& output);
// The plan's frames at `fps`, scaled to its size, through a palette made for them, looping.
std::vector<std::string> gif(const std::filesystem::path& source, const std::filesystem::path& output,
                             const GIFPlan& plan, std::int64_t fps);

// Reads "-progress pipe:1" lines into the share done: the time written over `duration`
// seconds, or with `frames` the frames written over that many.
class Progress {
public:
    Progress(double duration, std::optional<std::int64_t> frames) : m_duration(duration), m_frames(frames) {}
    // The share after this line, when it tells one.
    std::optional<double> read(std::string_view line);

private:
    double m_duration;
    std::optional<std::int64_t> m_frames;
};

// The seconds as ffmpeg reads them, in the "C" form ("20.000000").
std::string seconds(double value);

}  // namespace nimbril::FfmpegArguments
