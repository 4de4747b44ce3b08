#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbril {

// What ffprobe tells of a file: whether it holds a video and a sound stream, the first video
// stream's stored size and display rotation in degrees, and the duration in seconds (0 when
// unknown).
struct VideoProbe {
    bool hasVideo = false;
    bool hasAudio = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    double rotation = 0;
    double duration = 0;

    // ffprobe's JSON answer (-show_streams -show_format); none when it is not one.
    static std::optional<VideoProbe> fromJson(std::string_view json);

    friend bool operator==(const VideoProbe&, const VideoProbe&) = default;
};

}  // namespace nimbril
