#include "app/layout/automatic_layout.h"

#include <algorithm>
#include <unordered_set>

namespace nimbril {

NotchLayout automaticLayout(const std::vector<VeskPtr>& vesks) {
    std::vector<const Vesk*> sorted;
    sorted.reserve(vesks.size());
    for (const VeskPtr& vesk : vesks) {
        if (vesk) sorted.push_back(vesk.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Vesk* a, const Vesk* b) { return comesBefore(*a, *b); });

    NotchLayout layout;
    std::unordered_set<std::string> inPanel;
    for (const Vesk* vesk : sorted) {
        if (inPanel.insert(vesk->source.id).second) layout.addToPanel(vesk->source.id);
    }
    auto lead =
        std::find_if(sorted.begin(), sorted.end(), [](const Vesk* vesk) { return vesk->state() != VeskState::Empty; });
    if (lead != sorted.end()) layout.pin((*lead)->source.id, NotchLayout::Side::Right, std::nullopt, EarRule::Always);
    return layout;
}

}  // namespace nimbril
