#pragma once

#include "app/notch/first_run_windows.h"
#include "app/notch/fullscreen_reveal.h"
#include "app/notch/held_outline.h"
#include "app/notch/notch_hint.h"
#include "app/notch/notch_behavior.h"
#include "app/notch/notch_window_ports.h"
#include "app/notch/peek_swipe.h"
#include "app/notch/scroll_event.h"
#include "app/notch/vesk_interactions.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/platform/screens/screen_source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nimbril {

// One notch on one screen without its window system: the single place where it opens and
// closes, the hover logic that follows the pointer, the click rules and the reactions to the
// desktop. Tasks belong to the controller and end with it, so nothing fires after it is gone.
class NotchWindowController {
public:
    struct Ports {
        NotchModelPort& model;
        NotchPanelPort& panel;
        PointerPort& pointer;
        const ScreenSource& screens;
        FullscreenReveal& reveal;
        const Clock& clock;
        Scheduler& scheduler;
    };

    struct SteppedAside {
        int count = 0;
        std::optional<std::string> tool;
        // The tool's page comes back with its way back: to All Tools or the search it came from.
        PageWayBack way;
        bool hidWindow = false;
    };

    // Where a left click landed, for the click rules.
    enum class ClickTarget { thisPanel, otherNotch, otherWindow };

    NotchWindowController(Ports ports, std::uint32_t screenID);

    // Every open and close goes through here.
    void setExpanded(bool expanded);
    // Closes on request unless pinned, editing or an onboarding stage is up.
    void collapse();
    void toggle();
    void openTool(const std::string& id, const ToolInput& input = ToolInput::none());
    // The quick-add hot key: opens its page with the keyboard, or closes what it opened.
    void quickAdd();
    void stepAside(bool on);
    void holdOpen(bool hold);
    void setNeedsKeyboard(bool needs);
    void beginEditing();
    void finishEditing(bool commit);
    void reposition(bool force);
    void close();
    // This notch's own callbacks for the bundle its views report through; they do nothing once
    // the controller is gone.
    NotchInteractions notchInteractions();

    // The hover logic, re-evaluated from the pointer's location.
    void pointerMoved(Point p);
    // What the notch shows changed without the pointer moving (it came back from a full-screen
    // window, from hiding, from a locked session): the hover logic and the window's input follow
    // it, wherever the pointer is.
    void refreshPointer();
    Rect pointerReach() const;
    // Runs the hover logic again after `after` seconds, with the pointer where it is by then.
    void recheckPointer(double after);
    // A left click in a window of this application.
    void clicked(ClickTarget target);
    // A button pressed in another application.
    void pressedElsewhere();
    // A long enough swipe over a peek dismisses it, once per gesture.
    void swipedOnPeek(const ScrollEvent& event);
    // While the session is locked (or the screen saver runs) nothing of the notch shows, and the
    // pointer passing where it would be opens, holds and wakes nothing: the window takes no
    // input and moves, clicks and swipes are ignored. Unlocked, `refreshPointer` takes it up.
    void setSessionLocked(bool locked);
    bool isSessionLocked() const { return m_sessionLocked; }

    // Reactions to the desktop.
    void didWake();
    void workspaceChanged();
    void menuTracking(bool open);
    // A drag out of this notch's panel (the backend ignores other panels' drags): the panel
    // steps back to the notch and a little below it, held open, until the drag has ended.
    // A drag with `files` (none: the drag carries no files) moved to `p` over the notch's
    // window; `press` is where the button went down, if known. Offers the files and opens the
    // notch, or withdraws the offer, as the file drag rules say.
    void fileDragMoved(Point p, const std::vector<std::string>& files, std::optional<Point> press);
    void dragOutBegan();
    void dragOutEnded();
    bool isDraggingOut() const { return m_draggingOut; }
    // The frame the panel keeps during a drag out: its top edge, down to 28 points under the
    // drawn notch, never below its own bottom.
    Rect dragOutFrame() const;
    static constexpr double kDragOutMargin = 28;
    void applicationActivated(bool ours);
    void webPageOpened();
    void folderAccessAsking();
    void windowBecameKey(bool isThisPanel, int level);

    // The onboarding in this notch: taken over from the coordinator, followed through each change
    // of its beat and away state (the notch, the panel's keyboard, the scrim and the caption),
    // and let go when it ends. A second one while one plays is ignored.
    void beginFirstRun(FirstRunGuest guest);
    void endFirstRun();
    void firstRunChanged();
    // The onboarding steps away (until the person comes back); what `firstRunStepAway` runs.
    void stepFirstRunAway();
    // The onboarding's stage is up and holds the panel's keyboard.
    bool firstRunHoldsKeyboard() const;
    // A short hint under this notch, on its own screen.
    void hint(const std::string& text, const std::optional<std::string>& detail);
    // The caption under the closed notch at the first and last beats.
    void showCaption();

    // The window level of the notch; windows below it are the person's.
    static constexpr int kNotchLevel = 27;

    // Hooks for the onboarding, file drags and the panel's entries and search results, which
    // come with their own subsystems.
    std::function<void()> firstRunStepAway = [this] { stepFirstRunAway(); };
    std::function<void()> stepBackForDragOut = [this] { m_ports.panel.setFrame(dragOutFrame()); };
    std::function<void(const Vesk&, std::size_t index)> useEntry = [](const Vesk&, std::size_t) {};
    std::function<void(const SearchResult&, std::optional<std::size_t> button)> runSearchResult =
        [](const SearchResult&, std::optional<std::size_t>) {};
    // Told each time the notch opens or closes, so the modifier keys are followed only while open.
    std::function<void(bool open)> followModifiers = [](bool) {};

    // Set by the coordinator.
    NotchBehavior behavior;
    bool pinnedExpanded = false;
    bool isHiddenByCoordinator = false;
    std::uint32_t screenID;
    std::function<void(bool)> onExpandedChange = [](bool) {};
    // The hints under the notches; none: no hint shows.
    NotchHint* hints = nullptr;

    // Set by the desktop backend: the onboarding's scrim and caption for this screen; none: the
    // onboarding plays without them.
    FirstRunWindows* firstRunWindows = nullptr;

    int heldOpen() const { return m_heldOpen; }
    const SteppedAside& steppedAside() const { return m_steppedAside; }
    bool holdsClosedUntilExit() const { return m_holdsClosedUntilExit; }
    bool openedViaKeyboard() const { return m_openedViaKeyboard; }
    bool needsKeyboard() const { return m_needsKeyboard; }
    // The panel keeps the keyboard when fields give it back, as if opened from the keyboard.
    void keepKeyboard() { m_openedViaKeyboard = true; }
    bool isMenuOpen() const { return m_isMenuOpen; }
    bool pointerOnPeek() const { return m_pointerOnPeek; }
    std::optional<bool> pendingDirection() const;
    const FullscreenReveal::Descent& descent() const { return m_descent; }
    const PeekSwipe& peekSwipe() const { return m_peekSwipe; }

    static constexpr double kOpenSlack = 8;    // the open panel holds the pointer this far out
    static constexpr double kClosedSlack = 2;  // the closed notch opens this close to its shape
    static constexpr double kReachBand = 120;
    static constexpr double kReachMargin = 24;
    static constexpr double kRevealDescent = 6;
    static constexpr double kRevealDepth = 240;
    static constexpr double kRevealRecheck = 0.1;
    static constexpr double kSwipeToDismiss = 30;
    static constexpr const char* kQuickAddTool = "nimbril.quick-add";

private:
    Rect notchRect(const Presentation& presentation) const;
    bool isHeld() const;
    // The hover logic in full with the pointer where it is now, far from the notch too: what
    // kept the notch as it was (a field's keyboard, a menu, a view's hold, the onboarding's
    // stage) has let go, and a notch the pointer left meanwhile must close.
    void pointerAfterHold();
    // Whether the window takes presses while it shows `presentation`, the pointer `inside` the notch or not.
    bool takesInput(const Presentation& presentation, bool inside) const;
    void cancelPending();
    void schedulePending(bool expand);
    bool revealedMenuBarTakes(Point p);
    std::optional<ScreenInfo> screen() const;
    // The window's frame on a screen: grown to hold the onboarding's widest beat while it plays.
    Rect windowFrame(const NotchGeometry& geometry) const;

    Ports m_ports;
    // The onboarding played here, if any.
    std::shared_ptr<const FirstRunStage> m_firstRunStage;
    // Callbacks handed out hold this weakly.
    std::shared_ptr<NotchWindowController*> m_self = std::make_shared<NotchWindowController*>(this);
    ScheduledTask m_pending;
    bool m_pendingExpand = false;
    ScheduledTask m_pointerRecheck;
    int m_heldOpen = 0;
    bool m_isMenuOpen = false;
    bool m_draggingOut = false;
    SteppedAside m_steppedAside;
    bool m_needsKeyboard = false;
    bool m_openedViaKeyboard = false;
    bool m_holdsClosedUntilExit = false;
    // The open panel's outline that holds the pointer, kept while the panel shrinks from under
    // it: a page the person opened, a drop's page, fewer results or cards.
    HeldOutline m_heldOutline;
    bool m_pointerOnPeek = false;
    PeekSwipe m_peekSwipe;
    Point m_lastPointer;
    FullscreenReveal::Descent m_descent;
    bool m_pointerWasNear = true;
    bool m_sessionLocked = false;
    // The panel becomes key only when it must: false while an onboarding's stage holds the keyboard.
    bool m_keyOnlyIfNeeded = true;
};

}  // namespace nimbril
