// The onboarding as one notch hosts it: the notch, the panel's keyboard, the scrim and the
// caption follow its beat and away state.
#include "app/notch/notch_window_controller.h"

#include "app/notch/notch_outline.h"

#include <algorithm>

namespace nimbril {

namespace {
constexpr double kCaptionGapWaking = 20;
constexpr double kCaptionGapTryingIt = 4;
}  // namespace

std::optional<ScreenInfo> NotchWindowController::screen() const {
    const auto screens = m_ports.screens.screens();
    const auto found =
        std::find_if(screens.begin(), screens.end(), [&](const ScreenInfo& s) { return s.id == screenID; });
    if (found == screens.end()) return std::nullopt;
    return *found;
}

Rect NotchWindowController::windowFrame(const NotchGeometry& geometry) const {
    return m_firstRunStage ? firstRunWindowFrame(geometry, m_firstRunStage->widestWidth(geometry))
                           : geometry.windowFrame();
}

void NotchWindowController::beginFirstRun(FirstRunGuest guest) {
    auto& model = m_ports.model;
    if (model.firstRun() || !guest.control) return;
    if (model.hasEditor()) finishEditing(false);
    if (model.isExpanded()) setExpanded(false);
    const std::weak_ptr<NotchWindowController*> weak = m_self;
    guest.control->host({
        [weak] {
            if (const auto self = weak.lock()) (*self)->endFirstRun();
        },
        [weak] {
            if (const auto self = weak.lock()) (*self)->firstRunChanged();
        },
        [weak](const std::string& title) {
            if (const auto self = weak.lock()) (*self)->hint(title + " is connected", "Hover the notch to keep going");
        },
    });
    if (firstRunWindows)
        if (const auto onScreen = screen()) firstRunWindows->firstRunBegins(*onScreen);
    // The window grows first, so the stage never shows cut in the narrower one.
    m_firstRunStage = guest.stage;
    m_ports.panel.setFrame(windowFrame(model.geometry()));
    model.setFirstRun(std::move(guest));
    firstRunChanged();
}

bool NotchWindowController::firstRunHoldsKeyboard() const {
    const auto* firstRun = m_ports.model.firstRun();
    return firstRun && firstRun->hasStage() && !firstRun->isAway();
}

void NotchWindowController::firstRunChanged() {
    auto& model = m_ports.model;
    auto* firstRun = model.firstRun();
    if (!firstRun) return;
    model.firstRunDidChange();
    const auto onScreen = screen();
    if (firstRunWindows) {
        if (firstRun->isBeforeConnecting() && !firstRun->isAway() && onScreen) {
            firstRunWindows->showScrim(*onScreen, behavior.hideFromScreenRecording);
        } else if (firstRunWindows->hasScrim()) {
            firstRunWindows->hideScrim();
        }
    }
    const bool holds = firstRunHoldsKeyboard();
    auto& panel = m_ports.panel;
    if (m_keyOnlyIfNeeded == holds) {
        m_keyOnlyIfNeeded = !holds;
        panel.setAllowsKey(holds);
        if (holds) {
            panel.orderFront();
            panel.makeKey();
        } else if (panel.isKey()) {
            panel.resignKey();
        }
    }
    showCaption();
    recheckPointer(0);
}

void NotchWindowController::showCaption() {
    if (!firstRunWindows) return;
    auto& model = m_ports.model;
    const auto* firstRun = model.firstRun();
    const auto onScreen = screen();
    const bool shows = firstRun && !firstRun->isAway() && (firstRun->isWaking() || firstRun->isTryingIt()) &&
                       !model.isExpanded() && onScreen;
    if (!shows) {
        if (firstRunWindows->isCaptionVisible()) firstRunWindows->hideCaption();
        return;
    }
    const bool tryingIt = firstRun->isTryingIt();
    const double top = model.screenRect(Presentation::of(Presentation::Kind::compact)).bottom() +
                       (tryingIt ? kCaptionGapTryingIt : kCaptionGapWaking);
    firstRunWindows->showCaption(*onScreen, top, tryingIt, tryingIt);
}

void NotchWindowController::stepFirstRunAway() {
    auto* firstRun = m_ports.model.firstRun();
    if (!firstRun || firstRun->isTryingIt() || firstRun->isAway()) return;
    const bool waking = firstRun->isWaking();
    firstRun->stepAway();
    if (!waking) hint("Setup is waiting in the notch", "Hover it when you\u2019re ready to carry on");
}

void NotchWindowController::hint(const std::string& text, const std::optional<std::string>& detail) {
    const auto onScreen = screen();
    if (!onScreen || !hints) return;
    std::optional<double> below;
    if (m_ports.panel.isVisible()) below = m_ports.model.screenRect(m_ports.model.presentation()).bottom();
    hints->show(text, detail, *onScreen, below);
}

void NotchWindowController::endFirstRun() {
    auto& model = m_ports.model;
    if (firstRunWindows) {
        if (firstRunWindows->hasScrim()) firstRunWindows->hideScrim();
        if (firstRunWindows->isCaptionVisible()) firstRunWindows->hideCaption();
    }
    model.setFirstRun({});
    model.firstRunDidChange();
    m_firstRunStage.reset();
    m_ports.panel.setFrame(windowFrame(model.geometry()));
    m_keyOnlyIfNeeded = true;
    m_ports.panel.setAllowsKey(false);
    if (m_ports.panel.isKey()) m_ports.panel.resignKey();
    pointerAfterHold();
}

}  // namespace nimbril
