#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// Over full-screen applications the notch tucks away on screens without a notch, on every
// screen, or never.
enum class FullscreenBehavior { withoutNotch, everywhere, never };

inline constexpr std::string_view name(FullscreenBehavior behavior) {
    switch (behavior) {
        case FullscreenBehavior::withoutNotch:
            return "withoutNotch";
        case FullscreenBehavior::everywhere:
            return "everywhere";
        case FullscreenBehavior::never:
            return "never";
    }
    return "withoutNotch";
}

inline std::optional<FullscreenBehavior> fullscreenBehaviorNamed(std::string_view text) {
    for (auto behavior :
         {FullscreenBehavior::withoutNotch, FullscreenBehavior::everywhere, FullscreenBehavior::never}) {
        if (name(behavior) == text) return behavior;
    }
    return std::nullopt;
}

}  // namespace nimbril
