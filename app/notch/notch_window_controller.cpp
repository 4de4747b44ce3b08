#include "app/notch/notch_window_controller.h"

#include <algorithm>

namespace nimbril {

NotchWindowController::NotchWindowController(Ports ports, std::uint32_t screenID)
    : screenID(screenID), m_ports(ports), m_pending(ports.scheduler), m_pointerRecheck(ports.scheduler) {}

void NotchWindowController::setExpanded(bool expanded) {
    cancelPending();
    auto& model = m_ports.model;
    if (expanded) {
        m_holdsClosedUntilExit = false;
        if (auto* firstRun = model.firstRun(); firstRun && firstRun->isAway() && !firstRun->isTryingIt()) {
            firstRun->comeBack();
            return;
        }
    }
    if (model.isExpanded() == expanded) return;
    model.setExpandedFlag(expanded);
    m_heldOutline.forget();
    followModifiers(expanded);
    model.dropNotchDidChange(expanded);
    if (model.firstRun()) showCaption();
    onExpandedChange(expanded);
    if (expanded) {
        // A peek never survives the opening of the panel, and opening counts as seeing every card.
        model.endPeek();
        if (!model.dropIsOffering()) model.acknowledgeAll();
    } else {
        // A peek of a card the open panel already showed ends with the panel.
        if (auto peek = model.peekVeskID(); peek && !model.openToolID() && !model.openVeskID() && !model.hasEditor()) {
            const auto listed = model.panelVeskIDs();
            if (std::find(listed.begin(), listed.end(), *peek) != listed.end()) model.endPeek();
        }
        m_openedViaKeyboard = false;
        model.setPointerInPanel(false);
        model.clearHeldPanelOrder();
        m_ports.panel.setAllowsKey(false);
        if (m_ports.panel.isKey()) m_ports.panel.resignKey();
        model.resetSelection();
        model.closeTool();
    }
    pointerMoved(m_ports.pointer.location());
}

void NotchWindowController::collapse() {
    auto& model = m_ports.model;
    const auto* firstRun = model.firstRun();
    if (!model.isExpanded() || pinnedExpanded || model.hasEditor() || (firstRun && firstRun->hasStage())) return;
    setNeedsKeyboard(false);
    setExpanded(false);
    const Rect closed = model.screenRect(model.presentation());
    m_holdsClosedUntilExit = closed.grown(kOpenSlack).contains(m_ports.pointer.location());
    // Closing re-evaluated the pointer before the notch was held closed, which may have
    // started an opening under it.
    if (m_holdsClosedUntilExit) cancelPending();
}

void NotchWindowController::toggle() {
    auto& model = m_ports.model;
    if (auto* firstRun = model.firstRun()) {
        if (firstRun->isAway()) {
            firstRun->comeBack();
            return;
        }
        if (!firstRun->isTryingIt()) return;
        firstRun->notedHotkey();
    }
    if (model.isExpanded()) {
        setNeedsKeyboard(false);
        m_openedViaKeyboard = false;
        setExpanded(false);
        return;
    }
    m_openedViaKeyboard = true;
    model.selectFirstStop();
    setExpanded(true);
    m_ports.panel.setAllowsKey(true);
    m_ports.panel.orderFront();
    m_ports.panel.makeKey();
}

void NotchWindowController::openTool(const std::string& id, const ToolInput& input) {
    auto& model = m_ports.model;
    if (const auto* firstRun = model.firstRun(); firstRun && firstRun->hasStage()) return;
    model.openTool(id, input);
    if (!model.isExpanded()) {
        m_openedViaKeyboard = true;
        setExpanded(true);
    }
    m_ports.panel.setAllowsKey(true);
    m_ports.panel.orderFront();
    m_ports.panel.makeKey();
}

void NotchWindowController::quickAdd() {
    auto& model = m_ports.model;
    if (const auto* firstRun = model.firstRun(); (firstRun && firstRun->hasStage()) || model.hasEditor()) return;
    if (model.isExpanded() && model.openToolID() == kQuickAddTool) {
        collapse();
        return;
    }
    model.openQuickAdd();
    m_openedViaKeyboard = true;
    if (!model.isExpanded()) setExpanded(true);
    m_ports.panel.setAllowsKey(true);
    m_ports.panel.orderFront();
    m_ports.panel.makeKey();
    // The entry takes typing at once.
    m_needsKeyboard = true;
}

void NotchWindowController::stepAside(bool on) {
    auto& model = m_ports.model;
    if (on) {
        if (++m_steppedAside.count != 1) return;
        if (model.hasEditor()) {
            // The editor keeps its state while its window is away.
            m_steppedAside.hidWindow = true;
            m_ports.panel.orderOut();
        } else {
            m_steppedAside.tool = model.openToolID();
            m_steppedAside.way = model.wayBack();
            setNeedsKeyboard(false);
            setExpanded(false);
        }
        return;
    }
    if (m_steppedAside.count == 0) return;
    if (--m_steppedAside.count != 0) return;
    const SteppedAside was = m_steppedAside;
    m_steppedAside = {};
    if (!was.hidWindow) {
        if (was.tool) {
            openTool(*was.tool);
            if (model.openToolID() == was.tool) model.restoreWayBack(was.way);
        }
    } else if (!isHiddenByCoordinator) {
        m_ports.panel.setAllowsKey(true);
        m_ports.panel.orderFront();
        m_ports.panel.makeKey();
    }
}

void NotchWindowController::holdOpen(bool hold) {
    const int was = m_heldOpen;
    m_heldOpen = std::max(0, m_heldOpen + (hold ? 1 : -1));
    if (was > 0 && m_heldOpen == 0) pointerAfterHold();
}

void NotchWindowController::setNeedsKeyboard(bool needs) {
    if (m_needsKeyboard == needs) return;
    m_needsKeyboard = needs;
    auto& panel = m_ports.panel;
    if (needs) {
        panel.setAllowsKey(true);
        panel.makeKey();
        return;
    }
    // A keyboard that an onboarding's stage holds stays.
    if (firstRunHoldsKeyboard()) return;
    if (!m_openedViaKeyboard) {
        panel.setAllowsKey(false);
        if (panel.isKey()) panel.resignKey();
    }
    pointerAfterHold();
}

void NotchWindowController::beginEditing() {
    auto& model = m_ports.model;
    if (model.hasEditor()) return;
    if (const auto* firstRun = model.firstRun(); firstRun && firstRun->hasStage()) return;
    model.closeTool();
    model.openEditor();
    if (!model.isExpanded()) setExpanded(true);
    m_ports.panel.setAllowsKey(true);
    m_ports.panel.orderFront();
    m_ports.panel.makeKey();
}

void NotchWindowController::finishEditing(bool commit) {
    auto& model = m_ports.model;
    if (!model.hasEditor()) return;
    model.closeEditor(commit);
    m_openedViaKeyboard = false;
    // The editor's fields go with it: none of them holds the keyboard for the next opening.
    setNeedsKeyboard(false);
    setExpanded(false);
}

NotchInteractions NotchWindowController::notchInteractions() {
    const std::weak_ptr<NotchWindowController*> weak = m_self;
    const auto with = [weak](auto act) {
        return [weak, act](auto&&... args) {
            if (const auto self = weak.lock()) act(**self, args...);
        };
    };
    NotchInteractions notch;
    notch.editLayout = with([](NotchWindowController& c) { c.beginEditing(); });
    notch.openNotch = with([](NotchWindowController& c) { c.setExpanded(true); });
    notch.finishEditing = with([](NotchWindowController& c, bool commit) { c.finishEditing(commit); });
    notch.useEntry =
        with([](NotchWindowController& c, const Vesk& vesk, std::size_t index) { c.useEntry(vesk, index); });
    notch.runSearchResult = with([](NotchWindowController& c, const SearchResult& result,
                                    std::optional<std::size_t> button) { c.runSearchResult(result, button); });
    notch.setNeedsKeyboard = with([](NotchWindowController& c, bool needed) { c.setNeedsKeyboard(needed); });
    notch.stepAside = with([](NotchWindowController& c, bool aside) { c.stepAside(aside); });
    notch.holdOpen = with([](NotchWindowController& c, bool hold) { c.holdOpen(hold); });
    notch.closeNotch = with([](NotchWindowController& c) { c.collapse(); });
    notch.dragOut = with([](NotchWindowController& c, bool began) { began ? c.dragOutBegan() : c.dragOutEnded(); });
    return notch;
}

void NotchWindowController::reposition(bool force) {
    const auto screens = m_ports.screens.screens();
    const auto screen =
        std::find_if(screens.begin(), screens.end(), [&](const ScreenInfo& s) { return s.id == screenID; });
    if (screen == screens.end()) return;
    const auto measured = NotchGeometry::measuring(*screen);
    if (force || !(measured == m_ports.model.geometry())) {
        m_ports.model.setGeometry(measured);
        m_ports.panel.setFrame(windowFrame(measured));
    }
    if (m_ports.panel.isVisible()) m_ports.panel.orderFront();
}

void NotchWindowController::close() {
    cancelPending();
    m_pointerRecheck.cancel();
    m_ports.panel.orderOut();
}

void NotchWindowController::didWake() { reposition(true); }

void NotchWindowController::workspaceChanged() {
    if (m_ports.panel.isVisible()) m_ports.panel.orderFront();
}

void NotchWindowController::menuTracking(bool open) {
    m_isMenuOpen = open;
    // An opening (or closing) the hover had started waits behind the menu no longer: the pointer
    // is evaluated again once the menu has closed.
    if (open)
        cancelPending();
    else
        pointerAfterHold();
}

void NotchWindowController::dragOutBegan() {
    if (m_draggingOut) return;
    m_draggingOut = true;
    // The files leave from inside the panel: it must not close under the drag.
    holdOpen(true);
    cancelPending();
    stepBackForDragOut();
}

// The panel takes its full measured frame again, and then follows the pointer where the drag left it.
void NotchWindowController::dragOutEnded() {
    if (!m_draggingOut) return;
    m_draggingOut = false;
    reposition(true);
    holdOpen(false);
}

Rect NotchWindowController::dragOutFrame() const {
    const Rect frame = m_ports.panel.frame();
    const Rect notch = m_ports.model.screenRect(m_ports.model.presentation());
    // y grows downward: the step-back bottom lies under the notch's bottom edge.
    const double bottom = std::clamp(notch.bottom() + kDragOutMargin, frame.top(), frame.bottom());
    return {frame.x, frame.y, frame.width, bottom - frame.y};
}

void NotchWindowController::applicationActivated(bool ours) {
    if (!ours) firstRunStepAway();
}

void NotchWindowController::webPageOpened() { firstRunStepAway(); }

void NotchWindowController::folderAccessAsking() {
    firstRunStepAway();
    if (!m_ports.model.firstRun() && m_ports.model.isExpanded()) setExpanded(false);
}

void NotchWindowController::windowBecameKey(bool isThisPanel, int level) {
    if (!isThisPanel && level < kNotchLevel) firstRunStepAway();
}

std::optional<bool> NotchWindowController::pendingDirection() const {
    if (!m_pending.isScheduled()) return std::nullopt;
    return m_pendingExpand;
}

void NotchWindowController::cancelPending() { m_pending.cancel(); }

void NotchWindowController::schedulePending(bool expand) {
    m_pendingExpand = expand;
    // A pointer that starts out near the notch never approached it: the delay is the last chance
    // to get the panel ready.
    if (expand) m_ports.model.pointerApproached();
    const double delay = expand ? behavior.hoverDelay : behavior.collapseDelay;
    m_pending.schedule(Scheduler::clampDelay(delay), [this, expand] { setExpanded(expand); });
}

}  // namespace nimbril
