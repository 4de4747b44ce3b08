#pragma once

#include "app/notch/keyboard/notch_keyboard_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/search/search_result.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/platform/keyboard/key_event.h"
#include "app/platform/keyboard/modifier_keys.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/scheduler.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class NotchData;
struct NotchDirectory;

// The keys of one notch: which of them it takes, by a fixed order of rules over the state of
// the notch, and what each does; also what a chosen search result or card entry does, and the
// modifier keys the open notch follows. Attaches itself to its controller, which must outlive
// it. Main thread only.
class NotchKeyboard {
public:
    struct Ports {
        NotchWindowController& controller;
        NotchPanelPort& panel;
        NotchKeyboardModel& model;
        NotchData& data;
        // What the search finds of the directory, and where a chosen listing opens.
        NotchDirectory& directory;
        Pasteboard& pasteboard;
        FileReveal& files;
        ModifierKeys& modifiers;
        Scheduler& scheduler;
    };

    explicit NotchKeyboard(Ports ports);

    // The bundle this notch's presses go through.
    VeskInteractions interactions;
    // The search's results for a query; the notch's search by default.
    std::function<SearchResults(std::string_view query)> search;
    // A short notice under the notch.
    std::function<void(const std::string& text)> hint = [](const std::string&) {};

    // True when the key was taken; the caller then swallows it.
    bool handleKey(const KeyEvent& event);

    // The search and quick-add pages' own keys.
    bool handleSearchKey(const KeyEvent& event);
    bool handleQuickAddKey(const KeyEvent& event);

    // Typing and the keyboard selection of the open panel.
    bool handleTypedCharacter(const KeyEvent& event);
    VeskPtr selectedVesk() const;
    void openFromKeyboard(const Vesk& vesk);
    void moveSelection(int step);
    void moveEntrySelection(int step);
    void moveToolSelection(int step);
    void beginFiltering(const std::string& text);
    // A checklist that takes new items, or a note that can be edited.
    static bool takesTyping(const Vesk& vesk);

    // Acting on the selection.
    void performSelectedPrimary();
    void performSelectedAction(std::size_t index);
    // One button pressed from the keyboard: a reply or option edit for a text button, two
    // presses for a destructive or confirming one, else at once.
    void perform(const VeskAction& action, const Vesk& vesk);
    // A search result's button: the card shown first (its page when `showingList`).
    void act(const VeskAction& action, const Vesk& vesk, bool showingList);
    // The buttons of the selected row of an open list card; none when that does not apply.
    std::optional<std::vector<VeskAction>> selectedItemButtons(const Vesk& vesk) const;

    // A search result chosen, or one of its buttons.
    void run(const SearchResult& result, std::optional<std::size_t> button);
    // One entry of a card used: a task ticked, a row's button, a file shown, a clip copied.
    void useEntry(std::size_t index, const Vesk& vesk);

    // The modifier keys, polled every 0.1 s while the notch is open.
    void startModifierTracking();
    void stopModifierTracking();
    void updateModifiers(const KeyModifiers& held);

    static constexpr double kModifierPoll = 0.1;

private:
    bool firstRunHasStage();
    bool handleFirstRunKey(const KeyEvent& event, FirstRunKeys& firstRun);
    bool handleEditorKey(const KeyEvent& event, LayoutEditor& editor);
    bool handleEscape();
    bool handlePanelKey(const KeyEvent& event);
    bool handleSpace(const KeyEvent& event);
    bool showsAsCard(const Vesk& vesk) const;
    void takeKeyboard();
    void addToLayout(const CatalogEntry& entry);
    void openCard(const Vesk& vesk);
    void pollModifiers();

    const NotchPanelState& panel() const { return m_ports.model.panel(); }
    void change(const std::function<void(NotchPanelState&)>& edit) { m_ports.model.changePanel(edit); }

    Ports m_ports;
    ScheduledTask m_modifierTask;
    // Hooks handed to the controller hold this weakly.
    std::shared_ptr<NotchKeyboard*> m_self = std::make_shared<NotchKeyboard*>(this);
};

}  // namespace nimbril
