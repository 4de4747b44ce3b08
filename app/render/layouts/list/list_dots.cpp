#include "app/render/layouts/list/list_dots.h"

#include <algorithm>

#include "app/design/formatting.h"
#include "app/model/store/vesk.h"
#include "app/model/unicode_text.h"

namespace nimbril {

std::vector<VeskState> notableStates(const ListContent& content) {
    std::vector<VeskState> states;
    for (const ListItem& item : content.items)
        if (item.state && *item.state != VeskState::Empty) states.push_back(*item.state);
    std::stable_sort(states.begin(), states.end(),
                     [](VeskState a, VeskState b) { return urgencyRank(a) < urgencyRank(b); });
    return states;
}

std::vector<VeskState> listDots(const ListContent& content, std::size_t keep, std::string_view locale) {
    const std::string glance = Formatting::string(content.glanceValue(), Formatting::Density::compact, locale);
    if (characterCount(glance) > 2) return {};
    std::vector<VeskState> states = notableStates(content);
    if (states.size() > keep) states.resize(keep);
    return states;
}

}  // namespace nimbril
