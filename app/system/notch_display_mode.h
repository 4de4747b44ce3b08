#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// On which screens a notch panel exists.
enum class NotchDisplayMode { allScreens, screenWithCursor, notchScreen, primaryScreen };

inline constexpr std::string_view name(NotchDisplayMode mode) {
    switch (mode) {
        case NotchDisplayMode::allScreens:
            return "allScreens";
        case NotchDisplayMode::screenWithCursor:
            return "screenWithCursor";
        case NotchDisplayMode::notchScreen:
            return "notchScreen";
        case NotchDisplayMode::primaryScreen:
            return "primaryScreen";
    }
    return "allScreens";
}

inline std::optional<NotchDisplayMode> notchDisplayModeNamed(std::string_view text) {
    for (auto mode : {NotchDisplayMode::allScreens, NotchDisplayMode::screenWithCursor, NotchDisplayMode::notchScreen,
                      NotchDisplayMode::primaryScreen}) {
        if (name(mode) == text) return mode;
    }
    return std::nullopt;
}

}  // namespace nimbril
