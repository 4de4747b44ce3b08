#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/model/list_content.h"
#include "app/model/store/vesk.h"

namespace nimbril {

// The decisions of a list card's expanded forms: its panel row and its hero.

// The card's subtitle when it says something.
std::optional<std::string> listSummary(const VeskPayload& payload);

// The row's detail: the summary, else the first shown item's title, else "No items yet".
std::string listRowDetail(const VeskPayload& payload, const ListContent& content);

// The hero's text for a list without items: the summary, else "No items yet".
std::string listEmptyText(const VeskPayload& payload);

// Whether the hovered row trades its glance for the card's buttons. An attention card keeps
// its glance: its own buttons already stand under the row.
bool listShowsActionsInTrailing(const Vesk& vesk, bool isRow, bool hovering);

// Whether any shown item draws a leading glyph, so rows without one keep the glyph column.
bool listIsMarked(const ListContent& content);

// How many items the list has in all: its items, or its `total` when that is larger.
std::int64_t listItemCount(const ListContent& content);

// How many items the list has beyond those it shows; 0 draws no more row.
std::int64_t listHiddenCount(const ListContent& content);

// The more row's words: "+7 more".
std::string listMoreText(std::int64_t hidden);

// The shown row the keyboard's selection lands on; a selection past the end takes the last.
std::optional<std::size_t> listSelectedRow(std::optional<std::int64_t> selection, std::size_t shownCount);

// Whether the hero's header carries the card's state mark.
bool listHeroShowsStateMark(VeskState state, bool namesItself);

// The links of the shown items, in their order, for the actions assistive technology offers:
// each named with its item's title. Items without a link have none.
struct ListLinkAction {
    std::string title;
    std::string url;

    friend bool operator==(const ListLinkAction&, const ListLinkAction&) = default;
};
std::vector<ListLinkAction> listLinkActions(const ListContent& content);

// "Deploys, 3 items, 1 failed, 1 finished, running": the title, a dimmed card's age, the item
// count, the count of each notable item state and the card's own state.
std::string listAccessibilityLabel(const Vesk& vesk, const ListContent& content, double now);

}  // namespace nimbril
