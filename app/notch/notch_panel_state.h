#pragma once

#include "app/model/vesk_action.h"
#include "app/tools/tool_input.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The open panel's state in one notch: the page it shows and the way back, typed entry into
// a card, search, quick add, keyboard selection, replies and the armed confirmation, with the
// operations that switch between them. Only values: the notch's view model owns one, runs
// the disarm timer and tells the views what changed.
//
// The page: no tool and no card open shows the cards; a card id the card's detail page; a
// tool id that tool, or one of the pages below. Each operation that sets one clears the other.
struct NotchPanelState {
    static constexpr std::string_view kSearchPage = "nimbril.search";
    static constexpr std::string_view kAllToolsPage = "nimbril.all-tools";
    static constexpr std::string_view kQuickAddPage = "nimbril.quick-add";

    struct OptionEdit {
        std::string name;
        std::string text;
        friend bool operator==(const OptionEdit&, const OptionEdit&) = default;
    };

    std::optional<std::string> openToolID;
    bool cameFromAllTools = false;
    std::optional<std::string> openVeskID;
    std::optional<std::string> openVeskSourceID;
    std::optional<int> entrySelection;  // the keyboard-selected entry of the card taking entry
    std::string entryQuery;
    bool isFilteringEntries = false;
    bool filterFieldReady = false;  // until then typed characters go to entryQuery
    std::optional<std::string> cardEntryVeskID;
    std::optional<OptionEdit> pendingOptionEdit;
    bool isPointerInPanel = false;
    std::optional<std::vector<std::string>> heldPanelOrder;
    double listOffset = 0;
    std::string allToolsQuery;
    std::string searchQuery;
    std::string pendingSearch;  // typed before the search field had focus
    int searchSelection = 0;
    // The arrows moved the selection since the query last changed: the selected result is then
    // heard as the focus, not while typing puts the selection back on the top hit.
    bool searchSelectionByArrows = false;
    bool cameFromSearch = false;
    std::string quickAddText;
    std::string pendingQuickAdd;
    std::optional<std::string> quickAddTargetID;
    std::optional<std::string> addedFromSearchID;
    ToolInput toolInput;
    bool isOptionHeld = false;
    bool isCommandHeld = false;
    std::optional<std::string> selectedVeskID;
    std::optional<std::string> selectedToolID;
    std::optional<std::string> replyingKey;
    std::string replyingInitialText;
    std::map<std::string, std::string> replyDrafts;  // by card id
    std::optional<std::string> armedConfirmKey;

    // The page open now: the open tool or page id, else none (the cards or a detail page).
    bool isOnPage(std::string_view id) const { return openToolID && *openToolID == id; }

    void openTool(const std::string& id, ToolInput input);
    void openVesk(const std::string& id, std::optional<std::string> source);
    void closeTool();
    // A page opened from the search or all-tools page returns there, else to the cards.
    void back();
    void beginSearch(std::string text);
    void beginCardEntry(const std::string& veskID, std::string typed);
    void endEntry();
    bool takesEntry(const std::string& veskID) const;
    // Opening a reply disarms any armed action. `actionKey` is the action's key (with "@" and
    // the item id for an item's button), the one the action bar looks the reply up by.
    void openReply(const std::string& veskID, const std::string& actionKey, std::string initialText);
    void openReply(const std::string& veskID, const VeskAction& action, std::string initialText) {
        openReply(veskID, action.key(), std::move(initialText));
    }
    // What the reply field of card `veskID` holds after a change: kept as the card's draft,
    // which is dropped when the field is empty. Blank text is kept as typed.
    void keepReplyDraft(const std::string& veskID, std::string text);
    // The reply was sent or given up: the card's draft goes and the field closes.
    void finishReply(const std::string& veskID);
    // The field closes and any draft stays for the next reply to the card.
    void closeReply();
    // The two-step confirmation without its timer: true when `actionKey` of the card was
    // armed (it is confirmed and disarmed), else it becomes the armed one and false.
    bool armOrConfirm(const std::string& veskID, const std::string& actionKey);
    // Clears the keyboard state, the reply and the armed confirmation, as the notch closes.
    void resetSelection();

    friend bool operator==(const NotchPanelState&, const NotchPanelState&) = default;
};

}  // namespace nimbril
