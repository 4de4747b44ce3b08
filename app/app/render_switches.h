#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// A render mode asked for on the command line: draw still pictures into PNG files and exit
// without starting anything else.
struct RenderRequest {
    enum class Mode { gallery, payloads, onboarding, settings };

    Mode mode = Mode::gallery;
    // Where the pictures go; relative paths are taken from the current folder.
    std::string folder;
    // Gallery and onboarding: the part of the scene names to draw.
    std::optional<std::string> filter;
    // Payloads: the payload file, the source title (none when missing or empty) and the colour
    // name (none only when missing).
    std::string input;
    std::optional<std::string> sourceTitle;
    std::optional<std::string> color;
    // Onboarding: the wallpaper image (none when missing or empty).
    std::optional<std::string> wallpaper;

    friend bool operator==(const RenderRequest&, const RenderRequest&) = default;
};

// The render mode of the command line's arguments (without the program's name). The switches
// are looked for in the order "--render-gallery", "--render-payloads", "--render-onboarding",
// "--render-settings", each at its first occurrence, and the first present wins wherever it
// stands; its values are the arguments right after it. "--render-payloads" counts only with
// at least two arguments after it. None: the application starts as usual.
std::optional<RenderRequest> renderRequest(const std::vector<std::string>& arguments);

}  // namespace nimbril
