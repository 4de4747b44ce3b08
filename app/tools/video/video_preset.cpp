#include "app/tools/video/video_preset.h"

namespace nimbril::VideoPresets {

std::string rawValue(VideoPreset preset) {
    switch (preset) {
        case VideoPreset::smaller:
            return "smaller";
        case VideoPreset::smallest:
            return "smallest";
        case VideoPreset::shareable:
            return "shareable";
    }
    return "smaller";
}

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
