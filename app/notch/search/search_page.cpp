#include "app/notch/search/search_page.h"

#include "app/base/text_trim.h"
#include "app/design/formatting.h"

#include <algorithm>
#include <variant>

namespace nimbril {

std::string SearchPage::heading(SearchResult::Section section) {
    switch (section) {
        case SearchResult::Section::vesks:
            return "Vesks";
        case SearchResult::Section::items:
            return "In your vesks";
        case SearchResult::Section::actions:
            return "Things to do";
        case SearchResult::Section::tools:
            return "Tools";
        case SearchResult::Section::add:
            return "Add to your notch";
        case SearchResult::Section::directory:
            return "From the directory";
        case SearchResult::Section::capture:
            return "Or write it down";
    }
    return {};
}

SearchRowTrailing SearchPage::trailing(const SearchResult& result, bool isInTray) {
    using Kind = SearchRowTrailing::Kind;
    const auto pill = [](std::string text) { return SearchRowTrailing{Kind::capsule, std::move(text), {}, 0}; };
    return std::visit(
        [&](const auto& target) -> SearchRowTrailing {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, SearchResult::OfVesk>) {
                return {Kind::glance, {}, {}, 0};
            } else if constexpr (std::is_same_v<T, SearchResult::Item>) {
                const auto& actions = target.item.actions;
                const auto plain = std::find_if(actions.begin(), actions.end(), [](const VeskAction& action) {
                    return action.role != VeskAction::Role::Destructive && action.confirm != true;
                });
                return plain == actions.end() ? SearchRowTrailing{} : pill(plain->label);
            } else if constexpr (std::is_same_v<T, SearchResult::Clip>) {
                return {Kind::time, {}, {}, target.clip.copiedAt};
            } else if constexpr (std::is_same_v<T, SearchResult::Line>) {
                return pill("Copy");
            } else if constexpr (std::is_same_v<T, SearchResult::Task>) {
                return pill(target.task.isDone() ? "Untick" : "Tick Off");
            } else if constexpr (std::is_same_v<T, SearchResult::Tool>) {
                return isInTray ? SearchRowTrailing{Kind::note, {}, "In your tray", 0} : SearchRowTrailing{};
            } else if constexpr (std::is_same_v<T, SearchResult::Add>) {
                return {Kind::capsule, "Add", target.entry.needs().value_or(""), 0};
            } else if constexpr (std::is_same_v<T, SearchResult::Directory>) {
                return pill("Install\u2026");
            } else if constexpr (std::is_same_v<T, SearchResult::Capture>) {
                return pill("Add");
            } else {
                // Files and a card's buttons say nothing at the end.
                return {};
            }
        },
        result.target);
}

namespace {

bool inTray(const SearchResult& result, const NotchLayout& layout) {
    const auto* tool = std::get_if<SearchResult::Tool>(&result.target);
    return tool && std::find(layout.tools.begin(), layout.tools.end(), tool->descriptor.id) != layout.tools.end();
}

SearchPageRow rowOf(const SearchResult& result, std::size_t index, std::optional<std::size_t> selected,
                    const NotchLayout& layout) {
    SearchPageRow row;
    row.index = index;
    row.isCard = std::holds_alternative<SearchResult::OfVesk>(result.target);
    row.symbol = result.icon;
    row.title = result.title;
    row.subtitle = Formatting::withoutCodeMarks(result.subtitle.value_or(""));
    row.isInTray = inTray(result, layout);
    row.trailing = SearchPage::trailing(result, row.isInTray);
    // By position: two results may share an id, yet only the selected one lights.
    row.isSelected = selected == index;
    return row;
}

}  // namespace

SearchPageView SearchPage::view(std::string_view query, const SearchResults& results, int selection,
                                const NotchLayout& layout) {
    SearchPageView page;
    const std::string_view trimmed = trimmedHorizontalSpace(query);
    if (trimmed.empty()) return page;
    page.showsResults = true;
    const std::vector<SearchResult> flat = results.flat();
    if (flat.empty()) {
        page.noMatch = "Nothing here matches \u201C" + std::string(trimmed) + "\u201D.";
        return page;
    }
    const std::size_t selected =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(selection, 0)), flat.size() - 1);
    page.selected = selected;

    std::size_t index = 0;
    if (results.topHit) {
        page.entries.push_back({"Top hit", std::nullopt});
        page.entries.push_back({std::nullopt, rowOf(flat[index], index, selected, layout)});
        ++index;
    }
    for (const SearchResults::Section& section : results.sections) {
        page.entries.push_back({heading(section.section), std::nullopt});
        for (std::size_t i = 0; i < section.results.size(); ++i, ++index)
            page.entries.push_back({std::nullopt, rowOf(flat[index], index, selected, layout)});
    }

    const SearchResult& chosen = flat[selected];
    page.returnHint = chosen.returnDoes();
    const auto capture = std::find_if(flat.begin(), flat.end(), [](const SearchResult& r) {
        return std::holds_alternative<SearchResult::Capture>(r.target);
    });
    if (const std::vector<VeskAction> buttons = chosen.buttons(); !buttons.empty()) {
        page.furtherHint = "Ctrl+1 " + buttons.front().label;
    } else if (!std::holds_alternative<SearchResult::Capture>(chosen.target) && capture != flat.end()) {
        const VeskPtr card = capture->vesk();
        page.furtherHint = "Ctrl+\u21A9 adds it to " + (card ? card->payload.title : std::string());
    }
    return page;
}

}  // namespace nimbril
