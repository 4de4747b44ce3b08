#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

// One shortcut as the shortcuts command lists it: its name and, when the line carried one, its
// UUID exactly as printed.
struct ShortcutInfo {
    std::string name;
    std::optional<std::string> identifier;

    friend bool operator==(const ShortcutInfo&, const ShortcutInfo&) = default;
};

// {"name": …, "identifier": …}, the identifier left out when absent.
void to_json(nlohmann::json& out, const ShortcutInfo& info);
void from_json(const nlohmann::json& in, ShortcutInfo& info);

}  // namespace nimbril
