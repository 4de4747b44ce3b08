#pragma once

#include "app/base/wired.h"
#include "app/notch/notch_behavior.h"
#include "app/notch/notch_hint.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/keyboard/key_event.h"
#include "app/platform/scheduler.h"
#include "app/platform/screens/screen_source.h"
#include "app/system/fullscreen_behavior.h"
#include "app/system/notch_display_mode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril {

// One notch as the coordinator owns it: its window, its state and its controller. Dropping it
// ends the notch.
class NotchSite {
public:
    virtual ~NotchSite() = default;
    virtual NotchWindowController& controller() = 0;
    virtual NotchPanelPort& panel() = 0;
    virtual NotchModelPort& model() = 0;
    // Rebuilds the notch's views around the bundle.
    virtual void setInteractions(const VeskInteractions& interactions) = 0;
    // Starts following the pointer and the desktop; called once, after everything is set.
    virtual void install() = 0;
    // True when this notch takes the key (only while its panel holds the keyboard).
    virtual bool handleKey(const KeyEvent& event) = 0;
};

// Makes the notch of a screen.
class NotchSiteFactory {
public:
    virtual ~NotchSiteFactory() = default;
    virtual std::unique_ptr<NotchSite> make(const ScreenInfo& screen) = 0;
};

// Which screens show a full-screen window now.
class FullscreenSpaces {
public:
    virtual ~FullscreenSpaces() = default;
    virtual std::set<std::uint32_t> displays() const = 0;
};

// Decides on which screens a notch exists and keeps every notch in step with the settings and
// the desktop. One for the whole run.
class NotchCoordinator {
public:
    struct Ports {
        NotchSiteFactory& sites;
        const ScreenSource& screens;
        PointerPort& pointer;
        FullscreenSpaces& fullscreen;
        NotchHint& hint;
        Scheduler& scheduler;
    };

    explicit NotchCoordinator(Ports ports);

    // `pinnedExpanded`: every notch is held open for the whole run.
    void start(bool pinnedExpanded);

    void setDisplayMode(NotchDisplayMode mode);
    NotchDisplayMode displayMode() const { return m_displayMode; }
    void setFullscreenBehavior(FullscreenBehavior behavior);
    void setBehavior(const NotchBehavior& behavior);
    void setInteractions(const VeskInteractions& interactions);
    // Told, after any notch opens or closes, whether any notch is open now.
    Wired<void(bool)> onExpandedChange{"NotchCoordinator::onExpandedChange"};

    // What the desktop reports.
    void screensChanged();
    void workspaceChanged();
    // The pointer moved anywhere; acts only while the notch follows the pointer.
    void cursorMoved();
    bool followsCursor() const { return m_displayMode == NotchDisplayMode::screenWithCursor; }

    // Every key press of the application passes here first; true when a notch took it.
    bool handleKey(const KeyEvent& event);

    NotchWindowController* activeController();
    bool isAnyExpanded() const;
    std::vector<std::uint32_t> screenIDs() const;
    NotchSite* site(std::uint32_t screenID);

    // Commands on the notch as a whole.
    void collapseAll();
    void setHiddenByUser(bool hidden, const std::optional<std::string>& hint);
    bool isHiddenByUser() const { return m_isHiddenByUser; }
    void withActiveController(const std::function<void(NotchWindowController&)>& action);
    void showHint(const std::string& text, const std::optional<std::string>& detail);
    // A hint a notch asked for itself: under that notch, wherever the pointer is.
    void showHintOn(std::uint32_t screenID, const std::string& text, const std::optional<std::string>& detail);
    // Opens the layout editor on the active notch only.
    void beginEditing();
    // The onboarding plays on the notch the pointer is on now (else the first), the others close.
    // Asked for before any notch exists, it starts on the first one made.
    void beginFirstRun(FirstRunGuest guest);
    // Before a system prompt the notch must not cover: onboarding stages step away, every other
    // notch closes.
    void makeWayForSystemPrompt();
    // The application opened a web page: every notch hears of it.
    void webPageOpened();
    // The application is about to ask the person for a folder: every notch makes way.
    void folderAccessAsking();
    // A dialog or the screen's colour picker of the application's own is up (true) or has
    // answered (false): each open notch steps aside until then, and comes back as it was.
    void stepAside(bool aside);

    static constexpr double kSettleDelay = 1.0;
    static constexpr double kFullscreenRecheck = 0.5;

private:
    std::vector<ScreenInfo> targetScreens() const;
    std::optional<ScreenInfo> screenWithPointer() const;
    std::optional<ScreenInfo> activeScreen() const;
    void rebuild();
    void updateVisibility();
    void followCursorIfNeeded();
    void scheduleSettledRebuild();
    void scheduleFullscreenCheck();
    void showHint(const std::string& text, const std::optional<std::string>& detail, const ScreenInfo& screen);

    Ports m_ports;
    std::map<std::uint32_t, std::unique_ptr<NotchSite>> m_sites;
    bool m_pinnedExpanded = false;
    NotchDisplayMode m_displayMode = NotchDisplayMode::allScreens;
    FullscreenBehavior m_fullscreenBehavior = FullscreenBehavior::withoutNotch;
    bool m_isHiddenByUser = false;
    NotchBehavior m_behavior;
    VeskInteractions m_interactions;
    ScheduledTask m_settledRebuild;
    ScheduledTask m_fullscreenCheck;
    ScheduledTask m_followAfterClose;
    std::optional<FirstRunGuest> m_waitingFirstRun;
};

}  // namespace nimbril
