#include "app/notch/open_panel/open_panel_page.h"

#include "app/render/components/card_forms.h"

namespace nimbril {

OpenPanelPage openPanelPage(const NotchPanelState& state, const OpenPanelFacts& facts) {
    if (facts.dropUnderway) return OpenPanelPage::Drop;
    if (state.isOnPage(NotchPanelState::kSearchPage)) return OpenPanelPage::Search;
    if (state.isOnPage(NotchPanelState::kQuickAddPage)) return OpenPanelPage::QuickAdd;
    if (state.isOnPage(NotchPanelState::kAllToolsPage)) return OpenPanelPage::AllTools;
    if (state.openToolID && facts.toolKnown) return OpenPanelPage::Tool;
    if (facts.openTitle) return OpenPanelPage::Detail;
    return OpenPanelPage::Panel;
}

std::optional<std::string> openHeading(const NotchPanelState& state, const OpenPanelFacts& facts,
                                       const TitleWidth& width) {
    // The drop page has a header of its own; a Back above it would leave the drop for a page the
    // drop covers.
    if (facts.dropUnderway) return std::nullopt;
    if (facts.openTitle) return heroNamesItself(width(*facts.openTitle)) ? facts.openSourceTitle : *facts.openTitle;
    if (!state.openToolID) return std::nullopt;
    if (state.isOnPage(NotchPanelState::kAllToolsPage)) return "All Tools";
    if (state.isOnPage(NotchPanelState::kSearchPage)) return "Search";
    if (state.isOnPage(NotchPanelState::kQuickAddPage)) return "Quick Add";
    if (facts.toolKnown) return facts.toolTitle;
    return std::nullopt;
}

}  // namespace nimbril
