#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class DefaultsStore;

// A window's place and size on the desktop, in device-independent pixels.
struct WindowFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

namespace SettingsWindowFrame {

// The key under which the settings suite keeps the window's last frame.
inline constexpr std::string_view kKey = "SettingsWindow";

// "x y width height"; what reads back as the same frame.
std::string encode(const WindowFrame& frame);
// None for anything but four whole numbers with a positive width and height.
std::optional<WindowFrame> decode(std::string_view text);

// Where the window opens: the saved frame, else `ideal` centred on the first screen; grown to
// `minimum` and moved wholly onto the screen it overlaps most (the first when it overlaps none),
// or to that screen's top left corner when it is larger, so a window left on a screen that has
// gone, or that has shrunk, comes back in reach with its title bar. Its size is kept: it reopens
// as large as it was left. `screens` are the desktop's usable areas, the primary first; none
// keeps the frame where it is.
WindowFrame place(const std::optional<WindowFrame>& saved, const std::vector<WindowFrame>& screens,
                  const WindowFrame& minimum, const WindowFrame& ideal);

}  // namespace SettingsWindowFrame

// The last frame of the settings window, kept in the settings suite across runs.
class SettingsWindowFrameStore {
public:
    // `suite` must outlive the store.
    explicit SettingsWindowFrameStore(DefaultsStore& suite) : m_suite(suite) {}
    // None when nothing usable is kept.
    std::optional<WindowFrame> saved() const;
    void save(const WindowFrame& frame);

private:
    DefaultsStore& m_suite;
};

}  // namespace nimbril
