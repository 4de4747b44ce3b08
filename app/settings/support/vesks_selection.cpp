#include "app/settings/support/vesks_selection.h"

#include <algorithm>

namespace nimbril {

VesksSelectionOutcome chooseVesksSelection(const std::optional<std::string>& requested,
                                           const std::optional<std::string>& current,
                                           const std::vector<std::string>& ids) {
    const auto listed = [&](const std::optional<std::string>& id) {
        return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
    };
    if (listed(requested)) return {requested, true};
    if (listed(current)) return {current, false};
    if (ids.empty()) return {std::nullopt, false};
    return {ids.front(), false};
}

}  // namespace nimbril
