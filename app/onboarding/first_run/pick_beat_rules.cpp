#include "app/onboarding/first_run/pick_beat_rules.h"

namespace nimbril::pick_beat {

VeskPtr livePreview(const FirstRunPick& pick, const NotchLayout& layout, const std::vector<VeskPtr>& cards) {
    if (pick.sources.empty()) return nullptr;
    const std::string& source = pick.sources.front();
    if (!layout.placedKeys().contains(source)) return nullptr;
    for (const auto& card : cards)
        if (card && card->source.id == source && card->state() != VeskState::Empty) return card;
    return nullptr;
}

std::string_view continueTitle(const std::set<FirstRunPick::ID>& chosen) {
    return chosen.empty() ? "Just Pip for now" : "Continue";
}

}  // namespace nimbril::pick_beat
