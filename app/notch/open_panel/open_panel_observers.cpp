#include "app/notch/open_panel/open_panel_observers.h"

#include <algorithm>

namespace nimbril {

OpenPanelObservers::OpenPanelObservers(Ports ports)
    : m_ports(std::move(ports)), m_focusTask(m_ports.scheduler), m_panelIDs(panelIDs()) {}

std::vector<PanelUnit> OpenPanelObservers::units() const {
    return PanelUnit::holding(PanelUnit::build(m_ports.content.arrangement()), m_ports.state().heldPanelOrder);
}

void OpenPanelObservers::shown() {
    selectionChanged();
    holdOrder();
    m_panelIDs = panelIDs();
    followVanishedCard();
}

void OpenPanelObservers::selectionChanged() {
    // A task, as the platform runs it: the newest selection wins when several arrive at once.
    m_focusTask.schedule(0, [this] {
        const std::optional<std::string>& selected = m_ports.state().selectedVeskID;
        if (m_focused == selected) return;
        m_focused = selected;
        if (focusChanged) focusChanged();
    });
}

void OpenPanelObservers::focusMoved(std::optional<std::string> id, bool byPointerPress) {
    if (m_focused == id) return;
    m_focused = id;
    if (focusChanged) focusChanged();
    if (!id || byPointerPress) return;
    m_ports.change([&](NotchPanelState& s) { s.selectedVeskID = id; });
}

void OpenPanelObservers::pointerInPanelChanged() { holdOrder(); }

void OpenPanelObservers::holdOrder() {
    std::optional<std::vector<std::string>> order;
    if (m_ports.state().isPointerInPanel) {
        order.emplace();
        for (const PanelUnit& unit : units()) order->push_back(unit.id());
    }
    if (m_ports.state().heldPanelOrder == order) return;
    m_ports.change([&](NotchPanelState& s) { s.heldPanelOrder = std::move(order); });
}

void OpenPanelObservers::cardsChanged() {
    keepSelectionOnPanel();
    followVanishedCard();
}

std::vector<std::string> OpenPanelObservers::panelIDs() const {
    std::vector<std::string> ids;
    for (const VeskPtr& vesk : m_ports.content.arrangement().panelVesks()) ids.push_back(vesk->payload.id);
    return ids;
}

void OpenPanelObservers::keepSelectionOnPanel() {
    std::vector<std::string> ids = panelIDs();
    if (ids == m_panelIDs) return;
    m_panelIDs = std::move(ids);
    const std::optional<std::string>& selected = m_ports.state().selectedVeskID;
    if (!selected || std::find(m_panelIDs.begin(), m_panelIDs.end(), *selected) != m_panelIDs.end()) return;
    std::optional<std::string> first;
    if (!m_panelIDs.empty()) first = m_panelIDs.front();
    m_ports.change([&](NotchPanelState& s) { s.selectedVeskID = first; });
}

void OpenPanelObservers::followVanishedCard() {
    const NotchPanelState& state = m_ports.state();
    const bool gone = state.openVeskID && !m_ports.content.store().vesk(*state.openVeskID);
    const bool becameGone = gone && !m_openCardGone;
    m_openCardGone = gone;
    if (!becameGone) return;
    if (state.openVeskSourceID) {
        const auto& cards = m_ports.content.store().vesks();
        const auto next = std::find_if(cards.begin(), cards.end(),
                                       [&](const VeskPtr& v) { return v->source.id == *state.openVeskSourceID; });
        if (next != cards.end()) {
            const std::string id = (*next)->payload.id;
            m_ports.change([&](NotchPanelState& s) { s.openVeskID = id; });
            m_openCardGone = false;
            return;
        }
    }
    m_ports.change([](NotchPanelState& s) { s.closeTool(); });
    m_openCardGone = false;
}

}  // namespace nimbril
