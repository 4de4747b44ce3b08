// The hover logic and click rules of one notch.
#include "app/notch/notch_window_controller.h"

#include <algorithm>

namespace nimbril {

namespace {
bool isPeek(const Presentation& presentation) { return presentation.kind == Presentation::Kind::peek; }
}  // namespace

Rect NotchWindowController::notchRect(const Presentation& presentation) const {
    Rect r = m_ports.model.screenRect(presentation);
    // A tucked notch is a line; give the pointer something to find.
    if (presentation.kind == Presentation::Kind::tucked) {
        r.y -= kClosedSlack;
        r.height += 2 * kClosedSlack;
    }
    return r;
}

Rect NotchWindowController::pointerReach() const {
    auto& model = m_ports.model;
    Rect reach = m_ports.panel.frame();
    if (!model.isExpanded() && !model.hasEditor() && !model.firstRun()) {
        const double band = model.geometry().notchSize.height + kReachBand;
        reach.height = std::min(reach.height, band);
    }
    return reach.grown(kReachMargin);
}

bool NotchWindowController::isHeld() const {
    return pinnedExpanded || m_heldOpen > 0 || m_isMenuOpen || m_needsKeyboard || m_openedViaKeyboard ||
           m_ports.model.hasEditor() || m_steppedAside.count > 0;
}

bool NotchWindowController::revealedMenuBarTakes(Point p) {
    if (m_descent.distance < kRevealDescent) return false;
    const auto screens = m_ports.screens.screens();
    const auto screen =
        std::find_if(screens.begin(), screens.end(), [&](const ScreenInfo& s) { return s.id == screenID; });
    if (screen == screens.end()) return false;
    const double below = p.y - screen->frame.top();
    if (below >= kRevealDepth) return false;
    const auto zone = m_ports.reveal.revealedZone(*screen);
    return zone && zone->contains(p);
}

bool NotchWindowController::takesInput(const Presentation& presentation, bool inside) const {
    if (m_sessionLocked) return false;
    // A window whose input is its drawn shape lets everything beside the notch through anyway.
    if (m_ports.panel.clipsInputToOutline()) return presentation.kind != Presentation::Kind::tucked;
    return inside && (m_ports.model.isExpanded() || !behavior.expandOnHover || isPeek(presentation) ||
                      presentation.kind == Presentation::Kind::firstRun);
}

void NotchWindowController::refreshPointer() {
    const Point p = m_ports.pointer.location();
    pointerMoved(p);
    // Far from the notch the move above left the window's input as it was, which was for what
    // the notch showed before.
    const Presentation presentation = m_ports.model.presentation();
    const bool interactive = takesInput(presentation, notchRect(presentation).contains(p));
    if (!pointerReach().contains(p) && m_ports.panel.ignoresMouseEvents() == interactive)
        m_ports.panel.setIgnoresMouseEvents(!interactive);
}

void NotchWindowController::setSessionLocked(bool locked) {
    if (locked == m_sessionLocked) return;
    m_sessionLocked = locked;
    if (!locked) return;
    cancelPending();
    m_pointerRecheck.cancel();
    // The pointer is on nothing of the notch now; the first move after the unlock counts in full.
    if (m_pointerOnPeek) m_ports.model.holdPeek(false);
    m_pointerOnPeek = false;
    m_peekSwipe = {};
    m_pointerWasNear = true;
    m_descent.reset();
    if (m_ports.model.isPointerInPanel()) m_ports.model.setPointerInPanel(false);
    if (!m_ports.panel.ignoresMouseEvents()) m_ports.panel.setIgnoresMouseEvents(true);
}

void NotchWindowController::pointerMoved(Point p) {
    auto& model = m_ports.model;
    auto& panel = m_ports.panel;
    if (m_sessionLocked) {
        m_lastPointer = p;
        return;
    }
    const bool near = pointerReach().contains(p) || m_heldOutline.keeps(p);
    // Far from the notch a move costs one rectangle test; the move that leaves still counts.
    if (!near && !m_pointerWasNear) {
        m_lastPointer = p;
        m_descent.reset();
        return;
    }
    if (near && !m_pointerWasNear && !model.isExpanded()) model.pointerApproached();
    const Presentation presentation = model.presentation();
    const Rect r = notchRect(presentation);
    const bool inside = r.contains(p);
    const bool expanded = model.isExpanded();
    auto* firstRun = model.firstRun();

    if (model.isPointerInPanel() != (expanded && inside)) model.setPointerInPanel(expanded && inside);
    bool interactive = takesInput(presentation, inside);

    m_descent.record(p.y - m_lastPointer.y, m_ports.clock.now());
    m_lastPointer = p;
    // A pointer moving down into the strip a full-screen application reveals is going there,
    // not to the notch.
    if (interactive && revealedMenuBarTakes(p)) {
        interactive = false;
        recheckPointer(kRevealRecheck);
    }
    if (panel.ignoresMouseEvents() == interactive) panel.setIgnoresMouseEvents(!interactive);

    const auto finish = [&] { m_pointerWasNear = near; };

    if (firstRun && firstRun->hasStage()) {
        if (firstRun->isWaking() && r.grown(4).contains(p)) firstRun->wake();
        cancelPending();
        return finish();
    }
    if (model.dropIsOffering()) {
        // The page a drop opens may be shorter than the drop page under the pointer.
        m_heldOutline.keep(r.grown(kOpenSlack));
        cancelPending();
        if (!m_ports.pointer.leftButtonPressed()) model.fileDragEnded();
        return finish();
    }
    if (isHeld()) {
        cancelPending();
        return finish();
    }
    if (isPeek(presentation) && !expanded) {
        // Hovering a peek holds it and never opens the panel.
        const bool onPeek = r.grown(kClosedSlack).contains(p);
        m_pointerOnPeek = onPeek;
        model.holdPeek(onPeek);
        cancelPending();
        return finish();
    }
    if (m_pointerOnPeek) {
        // The peek under the pointer ended: do not spring open where it was.
        m_pointerOnPeek = false;
        if (r.grown(kOpenSlack).contains(p)) m_holdsClosedUntilExit = true;
    }
    if (m_holdsClosedUntilExit) {
        if (!r.grown(kOpenSlack).contains(p)) m_holdsClosedUntilExit = false;
        if (!expanded) {
            cancelPending();
            return finish();
        }
    }
    bool want;
    if (expanded) {
        want = m_heldOutline.holds(r.grown(kOpenSlack), p);
    } else {
        m_heldOutline.forget();
        if (!behavior.expandOnHover) return finish();
        want = r.grown(kClosedSlack).contains(p);
    }
    if (want == expanded) {
        cancelPending();
        return finish();
    }
    // Jitter at the edge must not restart a delay already running the same way.
    if (!(m_pending.isScheduled() && m_pendingExpand == want)) schedulePending(want);
    finish();
}

void NotchWindowController::pointerAfterHold() {
    // A pointer that went far while the notch was held was never evaluated there.
    m_pointerWasNear = true;
    pointerMoved(m_ports.pointer.location());
}

void NotchWindowController::recheckPointer(double after) {
    m_pointerRecheck.schedule(Scheduler::clampDelay(after), [this] { pointerAfterHold(); });
}

void NotchWindowController::clicked(ClickTarget target) {
    auto& model = m_ports.model;
    if (target == ClickTarget::otherWindow || m_sessionLocked) return;
    if (target == ClickTarget::otherNotch) {
        if (model.isExpanded() && !pinnedExpanded && m_heldOpen == 0) collapse();
        return;
    }
    if (!model.isExpanded() && (!behavior.expandOnHover || m_holdsClosedUntilExit) && !isPeek(model.presentation()))
        setExpanded(true);
}

void NotchWindowController::pressedElsewhere() {
    auto& model = m_ports.model;
    if (m_sessionLocked) return;
    if (model.isExpanded() && !pinnedExpanded && m_heldOpen == 0 &&
        !notchRect(model.presentation()).contains(m_ports.pointer.location()))
        collapse();
}

void NotchWindowController::swipedOnPeek(const ScrollEvent& event) {
    using Phase = ScrollEvent::Phase;
    auto& model = m_ports.model;
    if (m_sessionLocked || !m_pointerOnPeek || model.isExpanded() || event.inOtherWindow ||
        !isPeek(model.presentation())) {
        m_peekSwipe = {};
        return;
    }
    if (event.momentum || event.phase == Phase::none) return;
    const double delta = event.invertedFromDevice ? -event.deltaY : event.deltaY;
    const bool ends = event.phase == Phase::ended || event.phase == Phase::cancelled;
    if (event.phase == Phase::began || event.phase == Phase::mayBegin) {
        m_peekSwipe = {delta, false};
    } else {
        m_peekSwipe.travelled += delta;
        if (m_peekSwipe.spent) {
            if (ends) m_peekSwipe = {};
            return;
        }
    }
    if (m_peekSwipe.travelled >= kSwipeToDismiss) {
        m_peekSwipe.spent = true;
        if (ends) m_peekSwipe = {};
        model.dismissPeek();
        return;
    }
    if (ends) m_peekSwipe = {};
}

}  // namespace nimbril
