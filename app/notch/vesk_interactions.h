#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_action.h"
#include "app/notch/vesk_placement.h"
#include "app/system/key_combo.h"

namespace nimbril {

class WebPageOpener;
struct SearchResult;

// The callbacks a notch's own window fills in: they act on that notch alone.
struct NotchInteractions {
    std::function<void()> editLayout;
    std::function<void()> openNotch;
    std::function<void(bool commit)> finishEditing;
    std::function<void(const Vesk&, std::size_t index)> useEntry;
    std::function<void(const SearchResult&, std::optional<std::size_t> button)> runSearchResult;
    std::function<void(bool needed)> setNeedsKeyboard;
    std::function<void(bool aside)> stepAside;
    std::function<void(bool hold)> holdOpen;
    std::function<void()> closeNotch;
    std::function<void(bool began)> dragOut;
};

// Every way a view reports what the person did to a card or the notch. Views never act on the
// application themselves; a holder copies the record and replaces single callbacks. Each is
// called on the main thread, returns at once and reports no failure. A default-made record does
// nothing at all (no placement, no suggestions, no hide shortcut).
struct VeskInteractions {
    std::function<void(const Vesk&, const VeskAction&, const std::optional<std::string>& text)> perform =
        [](const Vesk&, const VeskAction&, const std::optional<std::string>&) {};
    std::function<void(const Vesk&)> open = [](const Vesk&) {};
    std::function<void(const std::string& url)> openURL = [](const std::string&) {};
    std::function<void(const Vesk&)> acknowledge = [](const Vesk&) {};
    std::function<void(const Vesk&)> dismiss = [](const Vesk&) {};
    std::function<void(const VeskSource&)> mute = [](const VeskSource&) {};
    // A settings pane's id, a source id, or none for the default pane.
    std::function<void(const std::optional<std::string>& target)> openSettings = [](const std::optional<std::string>&) {
    };
    std::function<void()> editLayout = [] {};
    std::function<void()> openNotch = [] {};
    std::function<void(bool commit)> finishEditing = [](bool) {};
    std::function<void(const Vesk&, const ArrangeAction&)> arrange = [](const Vesk&, const ArrangeAction&) {};
    std::function<VeskPlacement(const Vesk&)> placement = [](const Vesk&) { return VeskPlacement{}; };
    std::function<void(const Vesk&)> explain = [](const Vesk&) {};
    // Whether an option of that name offers suggestions, so an action with that id edits it in place.
    std::function<bool(const std::string& sourceID, const std::string& option)> suggestsOption =
        [](const std::string&, const std::string&) { return false; };
    std::function<void(const Vesk&, std::size_t index)> useEntry = [](const Vesk&, std::size_t) {};
    std::function<void(const SearchResult&, std::optional<std::size_t> button)> runSearchResult =
        [](const SearchResult&, std::optional<std::size_t>) {};
    std::function<void(bool needed)> setNeedsKeyboard = [](bool) {};
    std::function<void(bool aside)> stepAside = [](bool) {};
    std::function<void(bool hold)> holdOpen = [](bool) {};
    std::function<void()> closeNotch = [] {};
    // Files are being dragged out of the notch (true) or the drag ended (false).
    std::function<void(bool began)> dragOut = [](bool) {};
    std::function<void()> hide = [] {};
    std::function<std::optional<KeyCombo>()> hideShortcut = [] { return std::optional<KeyCombo>{}; };

    // The record a view uses when nobody gave it one: a pressed action with a link, the card's
    // own link and links inside cards open through `opener`; everything else does nothing.
    static VeskInteractions defaultRecord(WebPageOpener& opener);

    // This record with the ten callbacks of one notch replaced by that notch's own; the others
    // still reach whoever filled them here.
    VeskInteractions forNotch(const NotchInteractions& notch) const;
};

}  // namespace nimbril
