#include "app/render/layouts/list/list_expanded.h"

#include <algorithm>
#include <array>

#include "app/render/components/spoken_state.h"
#include "app/render/layouts/expanded/expanded_row.h"
#include "app/render/layouts/list/list_item_glyph.h"

namespace nimbril {
namespace {

constexpr std::string_view kNoItems = "No items yet";

// The item states the label counts, in the order it names them.
constexpr std::array kCountedStates = {VeskState::Attention, VeskState::Failure, VeskState::Stalled,
                                       VeskState::Success};

}  // namespace

std::optional<std::string> listSummary(const VeskPayload& payload) {
    if (payload.subtitle && !payload.subtitle->empty()) return payload.subtitle;
    return std::nullopt;
}

std::string listRowDetail(const VeskPayload& payload, const ListContent& content) {
    if (auto summary = listSummary(payload)) return *summary;
    if (!content.items.empty()) return content.shown().front().title;
    return std::string(kNoItems);
}

std::string listEmptyText(const VeskPayload& payload) { return listSummary(payload).value_or(std::string(kNoItems)); }

bool listShowsActionsInTrailing(const Vesk& vesk, bool isRow, bool hovering) {
    if (!isRow || !hovering || vesk.payload.buttons().empty()) return false;
    return !(vesk.state() == VeskState::Attention && !vesk.payload.actions.empty());
}

bool listIsMarked(const ListContent& content) {
    const bool usable = content.hasUsableItems();
    return std::any_of(content.items.begin(), content.items.end(), [&](const ListItem& item) {
        return (item.icon && usable) || listItemSymbol(item.state).has_value();
    });
}

std::int64_t listItemCount(const ListContent& content) {
    const auto carried = std::int64_t(content.items.size());
    return std::max(carried, content.total.value_or(carried));
}

std::int64_t listHiddenCount(const ListContent& content) {
    return std::max<std::int64_t>(0, listItemCount(content) - std::int64_t(content.shown().size()));
}

std::string listMoreText(std::int64_t hidden) { return "+" + std::to_string(hidden) + " more"; }

std::optional<std::size_t> listSelectedRow(std::optional<std::int64_t> selection, std::size_t shownCount) {
    if (!selection || *selection < 0 || shownCount == 0) return std::nullopt;
    return std::min<std::size_t>(std::size_t(*selection), shownCount - 1);
}

bool listHeroShowsStateMark(VeskState state, bool namesItself) {
    return symbol(state).has_value() && (namesItself || isDimmed(state));
}

std::string listAccessibilityLabel(const Vesk& vesk, const ListContent& content, double now) {
    const VeskState state = vesk.state();
    std::vector<std::string> phrases{vesk.payload.title};
    if (isDimmed(state)) phrases.push_back(spokenUpdateAge(vesk, now));
    const std::int64_t count = listItemCount(content);
    phrases.push_back(std::to_string(count) + (count == 1 ? " item" : " items"));
    for (VeskState counted : kCountedStates) {
        const auto many = std::count_if(content.items.begin(), content.items.end(),
                                        [&](const ListItem& item) { return item.state == counted; });
        if (many > 0) phrases.push_back(std::to_string(many) + " " + std::string(spokenStateWord(counted)));
    }
    phrases.emplace_back(spokenStateWord(state));
    return joinedPhrases(phrases);
}

std::vector<ListLinkAction> listLinkActions(const ListContent& content) {
    std::vector<ListLinkAction> actions;
    for (const ListItem& item : content.shown())
        if (item.url) actions.push_back({item.title, *item.url});
    return actions;
}

}  // namespace nimbril
