#include "app/platform/x11/screen_rules.h"

#include "app/base/ascii.h"

#include <algorithm>
#include <array>

namespace nimbril {

namespace {

// `prefix` is in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && asciiLowercased(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

bool isBuiltInOutput(std::string_view outputName) {
    constexpr std::array<std::string_view, 3> panels{"edp", "lvds", "dsi"};
    for (const auto panel : panels)
        if (startsWithIgnoringCase(outputName, panel)) return true;
    return false;
}

std::uint32_t virtualMonitorId(std::uint32_t nameAtom) {
    if (nameAtom == 0) return 0;
    return 0xC0000000u | (nameAtom & 0x1FFFFFFFu);
}

std::uint32_t xineramaScreenId(std::size_t index) {
    return 0xE0000000u | static_cast<std::uint32_t>((index + 1) & 0x0FFFFFFFu);
}

PixelRect workAreaWithin(const PixelRect& frame, const std::optional<PixelRect>& desktopWorkArea) {
    if (!desktopWorkArea) return frame;
    const PixelRect part = frame.intersected(*desktopWorkArea);
    return part.isEmpty() ? frame : part;
}

}  // namespace nimbril

namespace nimbril {

std::vector<X11Screen> withoutMirrors(std::vector<X11Screen> screens) {
    std::vector<X11Screen> kept;
    for (auto& screen : screens) {
        const bool mirrored =
            std::any_of(kept.begin(), kept.end(), [&](const X11Screen& other) { return other.frame == screen.frame; });
        if (!mirrored) kept.push_back(std::move(screen));
    }
    return kept;
}

}  // namespace nimbril
