#include "app/notch/open_panel/detail_rules.h"

#include <algorithm>

#include "app/render/components/panel_row_rules.h"

namespace nimbril {

namespace {

constexpr std::size_t kQuickCandidates = 4;

}  // namespace

DetailFooter detailFooter(const Vesk& vesk) {
    DetailFooter footer;
    footer.opens = vesk.payload.url.has_value();
    if (vesk.source.id == kAppSourceID) return footer;
    const std::string name = vesk.source.id == kWebhookSourceID ? std::string("Command Line") : vesk.source.title;
    footer.settingsTitle = name + " Settings\u2026";
    return footer;
}

std::vector<std::size_t> quickChoiceCounts(std::size_t choices) {
    std::vector<std::size_t> counts;
    if (choices == 0) return counts;
    const std::size_t smallest = std::max(choices, kQuickCandidates) - (kQuickCandidates - 1);
    for (std::size_t k = choices; k >= smallest && k > 0; --k) counts.push_back(k);
    return counts;
}

bool keepsQuickRoom(bool keptBefore, bool hasChoicesNow) { return keptBefore || hasChoicesNow; }

}  // namespace nimbril
