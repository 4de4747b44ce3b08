#include "app/render/layouts/expanded/expanded_row.h"

#include "app/render/components/relative_time.h"

namespace nimbril {

bool rowKeepsDetail(ListDensity density, VeskState state) {
    return density == ListDensity::Comfortable || keepsDetailWhenCrowded(state);
}

int rowDetailLineLimit(VeskState state) { return state == VeskState::Attention ? 2 : 1; }

bool showsAttentionBar(const Vesk& vesk) {
    return vesk.state() == VeskState::Attention && !vesk.payload.actions.empty();
}

std::string spokenUpdateAge(const Vesk& vesk, double now) { return relativeTimeText("updated ", vesk.receivedAt, now); }

std::string joinedPhrases(const std::vector<std::string>& phrases) {
    std::string joined;
    for (const std::string& phrase : phrases) {
        if (!joined.empty()) joined += ", ";
        joined += phrase;
    }
    return joined;
}

}  // namespace nimbril
