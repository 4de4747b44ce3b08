#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sources/builtins/shortcuts/shortcuts_state.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The shortcut cards of a state, and the rules that choose which shortcuts get one.
struct ShortcutsPresenter {
    // How long a run's outcome shows on its card.
    static constexpr double kOutcomeShown = 600;
    // A run at least this long ends in the success state; a shorter one just says when it ran.
    static constexpr double kLongRun = 5;

    std::string timeZone;  // empty for the current one
    std::string locale;    // an ICU locale id; empty for the current one

    // (card key, card) in order.
    std::vector<std::pair<std::string, ShownVesk>> vesks(const ShortcutsState& state, double now) const;
    ShownVesk vesk(const ShortcutInfo& shortcut, const ShortcutsState& state, double now) const;

    static ShownVesk notice(std::string text, std::vector<VeskAction> actions);
    // Opens the Shortcuts folder.
    static VeskAction openFolder();
    // "sc-" and the identifier lower-cased, else the slug of the name.
    static std::string key(const ShortcutInfo& shortcut);

    // The names of the "names" option: split at commas and line feeds, trimmed, blanks left out.
    static std::vector<std::string> names(std::string_view text);
    struct Selection {
        std::vector<ShortcutInfo> chosen;
        std::vector<std::string> missing;  // as typed
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    // Without names the first `limit` of the list; else the first match of each name (case,
    // diacritics and surrounding space ignored), once each, cut to `limit`.
    static Selection select(const std::vector<ShortcutInfo>& list, const std::vector<std::string>& names,
                            std::size_t limit);
};

}  // namespace nimbril
