#include "app/tools/video/video_preset.h"

#include "app/base/enum_names.h"

namespace nimbril::VideoPresets {

// In the cases' order.
constexpr std::array<std::string_view, 3> kVideoPresetNames{"smaller", "smallest", "shareable"};

std::string rawValue(VideoPreset preset) { return std::string(enumName(kVideoPresetNames, preset)); }

std::string title(VideoPreset preset) {
    switch (preset) {
        case VideoPreset::smaller:
            return "Smaller \u00b7 HEVC";
        case VideoPreset::smallest:
            return "Smallest \u00b7 720p";
        case VideoPreset::shareable:
            return "Share \u00b7 H.264";
    }
    return {};
}

std::optional<VideoPreset> fromRawValue(std::string_view raw) {
    for (VideoPreset preset : kAll)
        if (rawValue(preset) == raw) return preset;
    return std::nullopt;
}

}  // namespace nimbril::VideoPresets
