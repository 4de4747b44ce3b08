#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// How a video is compressed: HEVC within 1920 × 1080, H.264 within 1280 × 720, or H.264 within
// 1920 × 1080 that plays everywhere (kept even when larger).
enum class VideoPreset { smaller, smallest, shareable };

namespace VideoPresets {

inline constexpr std::array<VideoPreset, 3> kAll = {VideoPreset::smaller, VideoPreset::smallest,
                                                    VideoPreset::shareable};

// "smaller", "smallest", "shareable".
std::string rawValue(VideoPreset preset);
// "Smaller · HEVC", "Smallest · 720p", "Share · H.264".
std::string title(VideoPreset preset);
std::optional<VideoPreset> fromRawValue(std::string_view raw);

}  // namespace VideoPresets
}  // namespace nimbril
