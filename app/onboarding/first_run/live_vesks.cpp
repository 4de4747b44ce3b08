#include "app/onboarding/first_run/live_vesks.h"

#include <algorithm>

namespace nimbril {

VeskPtr LiveVesks::firstCard(const std::vector<std::string>& sources, const std::vector<VeskPtr>& cards) {
    for (const auto& card : cards)
        if (card && std::find(sources.begin(), sources.end(), card->source.id) != sources.end()) return card;
    return nullptr;
}

std::string LiveVesks::slowTitle(const std::string& title) { return title + " hasn\u2019t shown anything yet"; }

std::string LiveVesks::slowDetail(const std::optional<std::string>& trouble, bool askedToType) {
    if (trouble) return *trouble;
    if (!askedToType) return "Skip it for now and finish setting it up in Settings.";
    return "Check what you typed, or skip it for now and finish setting it up in Settings.";
}

}  // namespace nimbril
