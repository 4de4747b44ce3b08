#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/notch/notch_content.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/panel_unit.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Keeps the open panel's keyboard selection, keyboard focus, held order and open card in step
// with what the panel shows. The view reports what happened (shown, focus moved, the pointer
// came or went, the cards changed); the observers change the notch's panel state. Main thread.
class OpenPanelObservers {
public:
    struct Ports {
        std::function<const NotchPanelState&()> state;
        std::function<void(const std::function<void(NotchPanelState&)>&)> change;
        const NotchContent& content;
        Scheduler& scheduler;
    };

    explicit OpenPanelObservers(Ports ports);
    OpenPanelObservers(const OpenPanelObservers&) = delete;
    OpenPanelObservers& operator=(const OpenPanelObservers&) = delete;

    // The card row or tile with keyboard focus; the view follows it.
    const std::optional<std::string>& focusedVeskID() const { return m_focused; }
    std::function<void()> focusChanged;

    // The units of the moment: built from the arrangement, in the held order.
    std::vector<PanelUnit> units() const;

    // The panel content came on screen: focus takes the selection, the order is held or not.
    void shown();
    // The keyboard selection changed; focus follows it on the next turn of the loop.
    void selectionChanged();
    // Focus moved to a card (or left every card). A pointer press moves focus, never the
    // keyboard selection.
    void focusMoved(std::optional<std::string> id, bool byPointerPress);
    // The pointer entered or left the panel.
    void pointerInPanelChanged();
    // The cards or the layout changed.
    void cardsChanged();
    // Another card was opened or the open card closed.
    void openCardChanged() { followVanishedCard(); }

private:
    void holdOrder();
    void keepSelectionOnPanel();
    void followVanishedCard();
    std::vector<std::string> panelIDs() const;

    Ports m_ports;
    std::optional<std::string> m_focused;
    ScheduledTask m_focusTask;
    std::vector<std::string> m_panelIDs;
    bool m_openCardGone = false;
};

}  // namespace nimbril
