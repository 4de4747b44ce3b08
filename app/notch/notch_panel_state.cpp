#include "app/notch/notch_panel_state.h"

#include "app/notch/notch_action_key.h"

namespace nimbril {

void NotchPanelState::openTool(const std::string& id, ToolInput input) {
    // The way back is remembered only when leaving the search or all-tools page for another.
    const bool fromSearch = isOnPage(kSearchPage) && id != kSearchPage;
    const bool fromAllTools = isOnPage(kAllToolsPage) && id != kAllToolsPage;
    cameFromSearch = fromSearch;
    cameFromAllTools = fromAllTools;
    // Coming back to the all-tools page from a tool keeps its filter text.
    if (id == kAllToolsPage && !openToolID) allToolsQuery.clear();
    openToolID = id;
    openVeskID.reset();
    toolInput = std::move(input);
}

void NotchPanelState::openVesk(const std::string& id, std::optional<std::string> source) {
    closeTool();
    replyingKey.reset();
    replyingInitialText.clear();
    armedConfirmKey.reset();
    openVeskID = id;
    openVeskSourceID = std::move(source);
    entrySelection.reset();
    entryQuery.clear();
    isFilteringEntries = false;
    filterFieldReady = false;
    cardEntryVeskID.reset();
}

void NotchPanelState::closeTool() {
    openVeskID.reset();
    openVeskSourceID.reset();
    entrySelection.reset();
    entryQuery.clear();
    isFilteringEntries = false;
    cardEntryVeskID.reset();
    openToolID.reset();
    toolInput = ToolInput::none();
    cameFromAllTools = false;
    cameFromSearch = false;
    allToolsQuery.clear();
}

void NotchPanelState::back() {
    if (cameFromSearch && !isOnPage(kSearchPage)) {
        // The search page returns with its query, selection and pending text untouched.
        closeTool();
        openToolID = std::string(kSearchPage);
    } else if (cameFromAllTools && !isOnPage(kAllToolsPage)) {
        openTool(std::string(kAllToolsPage), ToolInput::none());
    } else {
        closeTool();
    }
}

void NotchPanelState::beginSearch(std::string text) {
    closeTool();
    searchQuery.clear();
    searchSelection = 0;
    searchSelectionByArrows = false;
    pendingSearch = std::move(text);
    selectedVeskID.reset();
    selectedToolID.reset();
    openToolID = std::string(kSearchPage);
}

void NotchPanelState::beginCardEntry(const std::string& veskID, std::string typed) {
    replyingKey.reset();
    replyingInitialText.clear();
    entryQuery = std::move(typed);
    entrySelection.reset();
    isFilteringEntries = true;
    filterFieldReady = false;
    cardEntryVeskID = veskID;
}

void NotchPanelState::endEntry() {
    entryQuery.clear();
    isFilteringEntries = false;
    filterFieldReady = false;
    cardEntryVeskID.reset();
}

bool NotchPanelState::takesEntry(const std::string& veskID) const {
    if (!isFilteringEntries) return false;
    if (cardEntryVeskID) return *cardEntryVeskID == veskID;
    return openVeskID && *openVeskID == veskID;
}

void NotchPanelState::openReply(const std::string& veskID, const std::string& actionKey, std::string initialText) {
    armedConfirmKey.reset();
    replyingKey = notchActionKey(veskID, actionKey);
    replyingInitialText = std::move(initialText);
}

void NotchPanelState::keepReplyDraft(const std::string& veskID, std::string text) {
    if (text.empty())
        replyDrafts.erase(veskID);
    else
        replyDrafts[veskID] = std::move(text);
}

void NotchPanelState::finishReply(const std::string& veskID) {
    replyDrafts.erase(veskID);
    closeReply();
}

void NotchPanelState::closeReply() {
    replyingKey.reset();
    replyingInitialText.clear();
}

bool NotchPanelState::armOrConfirm(const std::string& veskID, const std::string& actionKey) {
    std::string key = notchActionKey(veskID, actionKey);
    if (armedConfirmKey == key) {
        armedConfirmKey.reset();
        return true;
    }
    armedConfirmKey = std::move(key);
    return false;
}

void NotchPanelState::resetSelection() {
    selectedVeskID.reset();
    selectedToolID.reset();
    listOffset = 0;
    replyingKey.reset();
    replyingInitialText.clear();
    armedConfirmKey.reset();
}

}  // namespace nimbril
