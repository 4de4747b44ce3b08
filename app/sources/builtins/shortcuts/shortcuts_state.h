#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/sources/builtins/shortcuts/shortcut_info.h"

namespace nimbril {

// What the shortcut cards show: the last listing, the names it did not find, what runs now and
// how each shortcut's last run ended.
struct ShortcutsState {
    struct Loading {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Loaded {
        std::vector<ShortcutInfo> shortcuts;
        friend bool operator==(const Loaded&, const Loaded&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    // How a run ended: when, how long after the press, and the failure's sentence if it failed.
    struct Outcome {
        double at = 0;
        double duration = 0;
        std::optional<std::string> failure;
        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    std::variant<Loading, Loaded, Failed> listing;
    std::optional<std::string> folder;
    std::vector<std::string> missing;
    std::set<std::string> running;
    std::map<std::string, Outcome> outcomes;

    friend bool operator==(const ShortcutsState&, const ShortcutsState&) = default;
};

}  // namespace nimbril
