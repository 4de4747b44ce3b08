#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/runtime/installed_extension.h"

namespace nimbril {

// The colour of a status badge's dot; the word itself is never coloured.
enum class BadgeTone { secondary, green, orange, red };

struct StatusBadgeLook {
    std::string_view label;
    BadgeTone tone = BadgeTone::secondary;
    friend bool operator==(const StatusBadgeLook&, const StatusBadgeLook&) = default;
};

// The badge of an extension's status: "Needs Setup", "Crashed", "Not added", "Loading", "Idle",
// "Running".
StatusBadgeLook statusBadge(const InstalledExtension::Status& status);
std::string_view name(BadgeTone tone);

// How an extension's row looks beside its placement. `placement` is none without a layout
// store; inside it, none says the layout places the extension nowhere.
struct ExtensionRowLook {
    bool emphasized = false;  // primary symbol and title; else dimmed
    enum class Trailing { nothing, badge, placement } trailing = Trailing::nothing;
    // The author line: shown unless absent or exactly "Nimbril".
    std::optional<std::string> author;
    friend bool operator==(const ExtensionRowLook&, const ExtensionRowLook&) = default;
};
ExtensionRowLook extensionRowLook(const InstalledExtension& extension,
                                  const std::optional<std::optional<std::string>>& placement);

// A built-in source's row stands out only when it is placed.
inline bool builtinRowEmphasized(const std::optional<std::optional<std::string>>& placement) {
    return placement && *placement;
}

}  // namespace nimbril
