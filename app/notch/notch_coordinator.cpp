#include "app/notch/notch_coordinator.h"

#include <algorithm>

namespace nimbril {

NotchCoordinator::NotchCoordinator(Ports ports)
    : m_ports(ports),
      m_settledRebuild(ports.scheduler),
      m_fullscreenCheck(ports.scheduler),
      m_followAfterClose(ports.scheduler) {}

void NotchCoordinator::start(bool pinnedExpanded) {
    m_pinnedExpanded = pinnedExpanded;
    // A display mode set before the start has made notches already; they are held open as well.
    for (auto& [id, site] : m_sites) {
        site->controller().pinnedExpanded = pinnedExpanded;
        if (pinnedExpanded) site->controller().setExpanded(true);
    }
    rebuild();
}

void NotchCoordinator::setDisplayMode(NotchDisplayMode mode) {
    if (mode == m_displayMode) return;
    m_displayMode = mode;
    rebuild();
}

void NotchCoordinator::setFullscreenBehavior(FullscreenBehavior behavior) {
    m_fullscreenBehavior = behavior;
    for (auto& [id, site] : m_sites) site->model().setFullscreenBehavior(behavior);
}

void NotchCoordinator::setBehavior(const NotchBehavior& behavior) {
    m_behavior = behavior;
    for (auto& [id, site] : m_sites) {
        site->controller().behavior = behavior;
        site->panel().setHiddenFromCapture(behavior.hideFromScreenRecording);
    }
}

void NotchCoordinator::setInteractions(const VeskInteractions& interactions) {
    m_interactions = interactions;
    for (auto& [id, site] : m_sites) site->setInteractions(interactions);
}

void NotchCoordinator::screensChanged() {
    // Rebuilt at once, and again once the burst of changes has settled.
    rebuild();
    scheduleSettledRebuild();
}

void NotchCoordinator::workspaceChanged() { scheduleFullscreenCheck(); }

void NotchCoordinator::cursorMoved() { followCursorIfNeeded(); }

std::optional<ScreenInfo> NotchCoordinator::screenWithPointer() const {
    const auto screens = m_ports.screens.screens();
    std::vector<Rect> frames;
    for (const auto& screen : screens) frames.push_back(screen.frame);
    const auto index = screenIndexContaining(m_ports.pointer.location(), frames);
    if (!index) return std::nullopt;
    return screens[*index];
}

std::vector<ScreenInfo> NotchCoordinator::targetScreens() const {
    const auto screens = m_ports.screens.screens();
    if (screens.empty()) return {};
    switch (m_displayMode) {
        case NotchDisplayMode::allScreens:
            return screens;
        case NotchDisplayMode::screenWithCursor:
            return {screenWithPointer().value_or(screens.front())};
        case NotchDisplayMode::notchScreen: {
            auto found = std::find_if(screens.begin(), screens.end(),
                                      [](const ScreenInfo& s) { return s.notchSize.has_value(); });
            if (found == screens.end())
                found = std::find_if(screens.begin(), screens.end(), [](const ScreenInfo& s) { return s.builtIn; });
            return {found == screens.end() ? screens.front() : *found};
        }
        case NotchDisplayMode::primaryScreen:
            return {screens.front()};
    }
    return {};
}

std::optional<ScreenInfo> NotchCoordinator::activeScreen() const {
    const auto targets = targetScreens();
    if (targets.empty()) return std::nullopt;
    if (const auto under = screenWithPointer()) {
        for (const auto& screen : targets)
            if (screen.id == under->id) return screen;
    }
    return targets.front();
}

bool NotchCoordinator::handleKey(const KeyEvent& event) {
    for (auto& [id, site] : m_sites)
        if (site->handleKey(event)) return true;
    return false;
}

NotchWindowController* NotchCoordinator::activeController() {
    if (m_sites.empty()) return nullptr;
    if (const auto under = screenWithPointer()) {
        if (auto found = m_sites.find(under->id); found != m_sites.end()) return &found->second->controller();
    }
    return &m_sites.begin()->second->controller();
}

bool NotchCoordinator::isAnyExpanded() const {
    return std::any_of(m_sites.begin(), m_sites.end(),
                       [](const auto& entry) { return entry.second->model().isExpanded(); });
}

std::vector<std::uint32_t> NotchCoordinator::screenIDs() const {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, site] : m_sites) ids.push_back(id);
    return ids;
}

NotchSite* NotchCoordinator::site(std::uint32_t screenID) {
    const auto found = m_sites.find(screenID);
    return found == m_sites.end() ? nullptr : found->second.get();
}

void NotchCoordinator::rebuild() {
    const auto targets = targetScreens();
    for (auto it = m_sites.begin(); it != m_sites.end();) {
        const bool kept =
            std::any_of(targets.begin(), targets.end(), [&](const ScreenInfo& s) { return s.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        it->second->controller().close();
        it = m_sites.erase(it);
    }
    for (const auto& screen : targets) {
        if (auto found = m_sites.find(screen.id); found != m_sites.end()) {
            found->second->controller().screenID = screen.id;
            found->second->controller().reposition(true);
            continue;
        }
        auto made = m_ports.sites.make(screen);
        if (!made) continue;
        auto& controller = made->controller();
        controller.behavior = m_behavior;
        controller.hints = &m_ports.hint;
        made->panel().setHiddenFromCapture(m_behavior.hideFromScreenRecording);
        made->model().setFullscreenBehavior(m_fullscreenBehavior);
        made->setInteractions(m_interactions);
        controller.onExpandedChange = [this](bool expanded) {
            onExpandedChange(isAnyExpanded());
            // A notch kept on its screen while open may follow the pointer once it closes.
            if (!expanded) m_followAfterClose.schedule(0, [this] { followCursorIfNeeded(); });
        };
        controller.pinnedExpanded = m_pinnedExpanded;
        made->panel().orderFront();
        if (m_pinnedExpanded) controller.setExpanded(true);
        made->install();
        m_sites.emplace(screen.id, std::move(made));
    }
    updateVisibility();
    if (m_waitingFirstRun && !m_sites.empty()) beginFirstRun(*std::move(m_waitingFirstRun));
}

void NotchCoordinator::updateVisibility() {
    const auto fullscreen = m_ports.fullscreen.displays();
    for (auto& [id, site] : m_sites) {
        auto& controller = site->controller();
        if (controller.isHiddenByCoordinator != m_isHiddenByUser) {
            controller.isHiddenByCoordinator = m_isHiddenByUser;
            if (m_isHiddenByUser) {
                controller.collapse();
                site->panel().orderOut();
            } else if (!controller.steppedAside().hidWindow) {
                site->panel().orderFront();
                controller.refreshPointer();
            }
        }
        const bool over = fullscreen.count(id) > 0;
        if (over != site->model().isOverFullscreenApp()) {
            site->model().setOverFullscreenApp(over);
            controller.refreshPointer();
        }
    }
}

void NotchCoordinator::followCursorIfNeeded() {
    if (!followsCursor()) return;
    const auto under = screenWithPointer();
    if (!under || m_sites.count(under->id) || isAnyExpanded()) return;
    rebuild();
}

void NotchCoordinator::scheduleSettledRebuild() {
    m_settledRebuild.schedule(kSettleDelay, [this] { rebuild(); });
}

void NotchCoordinator::scheduleFullscreenCheck() {
    updateVisibility();
    m_fullscreenCheck.schedule(kFullscreenRecheck, [this] { updateVisibility(); });
}

void NotchCoordinator::collapseAll() {
    for (auto& [id, site] : m_sites) site->controller().collapse();
}

void NotchCoordinator::setHiddenByUser(bool hidden, const std::optional<std::string>& hint) {
    if (hidden == m_isHiddenByUser) return;
    m_isHiddenByUser = hidden;
    if (hidden) collapseAll();
    updateVisibility();
    if (hidden && hint) {
        if (const auto screen = activeScreen()) m_ports.hint.show(*hint, std::nullopt, *screen, std::nullopt);
    }
    onExpandedChange(isAnyExpanded());
}

void NotchCoordinator::withActiveController(const std::function<void(NotchWindowController&)>& action) {
    setHiddenByUser(false, std::nullopt);
    followCursorIfNeeded();
    if (auto* controller = activeController()) action(*controller);
}

void NotchCoordinator::showHint(const std::string& text, const std::optional<std::string>& detail) {
    if (const auto screen = activeScreen()) showHint(text, detail, *screen);
}

void NotchCoordinator::showHintOn(std::uint32_t screenID, const std::string& text,
                                  const std::optional<std::string>& detail) {
    const auto screens = m_ports.screens.screens();
    const auto found =
        std::find_if(screens.begin(), screens.end(), [screenID](const ScreenInfo& s) { return s.id == screenID; });
    if (found != screens.end()) showHint(text, detail, *found);
}

void NotchCoordinator::showHint(const std::string& text, const std::optional<std::string>& detail,
                                const ScreenInfo& screen) {
    std::optional<double> below;
    if (auto* notch = site(screen.id); notch && notch->panel().isVisible()) {
        const auto& model = notch->model();
        below = model.screenRect(model.presentation()).bottom();
    }
    m_ports.hint.show(text, detail, screen, below);
}

}  // namespace nimbril

namespace nimbril {

void NotchCoordinator::beginEditing() {
    setHiddenByUser(false, std::nullopt);
    followCursorIfNeeded();
    auto* active = activeController();
    if (!active) return;
    for (auto& [id, site] : m_sites)
        if (&site->controller() != active) site->controller().collapse();
    active->beginEditing();
}

void NotchCoordinator::beginFirstRun(FirstRunGuest guest) {
    setHiddenByUser(false, std::nullopt);
    auto* active = activeController();
    if (!active) {
        m_waitingFirstRun = std::move(guest);
        return;
    }
    m_waitingFirstRun.reset();
    for (auto& [id, site] : m_sites)
        if (&site->controller() != active) site->controller().collapse();
    active->beginFirstRun(std::move(guest));
}

void NotchCoordinator::makeWayForSystemPrompt() {
    for (auto& [id, site] : m_sites) {
        const auto* firstRun = site->model().firstRun();
        if (firstRun && firstRun->hasStage())
            site->controller().firstRunStepAway();
        else
            site->controller().collapse();
    }
}

void NotchCoordinator::stepAside(bool aside) {
    // A notch that was shut when the dialog came up has nothing to step back to.
    for (auto& [id, site] : m_sites)
        if (!aside || site->model().isExpanded()) site->controller().stepAside(aside);
}

void NotchCoordinator::webPageOpened() {
    for (auto& [id, site] : m_sites) site->controller().webPageOpened();
}

void NotchCoordinator::folderAccessAsking() {
    for (auto& [id, site] : m_sites) site->controller().folderAccessAsking();
}

}  // namespace nimbril
