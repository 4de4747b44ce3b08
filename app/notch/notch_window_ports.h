#pragma once

#include "app/notch/first_run_keys.h"
#include "app/notch/first_run_stage.h"
#include "app/notch/notch_geometry.h"
#include "app/notch/presentation.h"
#include "app/platform/screens/screen_rect.h"
#include "app/system/fullscreen_behavior.h"
#include "app/tools/tool_input.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The notch's window as the controller drives it; the desktop backend implements it.
class NotchPanelPort {
public:
    virtual ~NotchPanelPort() = default;
    virtual Rect frame() const = 0;
    virtual void setFrame(const Rect& frame) = 0;
    virtual bool isVisible() const = 0;
    // Where the notch is not interactive, clicks reach whatever lies beneath.
    virtual bool ignoresMouseEvents() const = 0;
    virtual void setIgnoresMouseEvents(bool ignores) = 0;
    // Whether the window takes clicks only on the notch as drawn, whatever lies around it in its
    // frame. Such a window is interactive on its whole shape, so the pointer reaches the notch
    // however it arrives there (a warp included) and a secondary click finds the closed notch.
    virtual bool clipsInputToOutline() const { return false; }
    // The window may take the keyboard only while this is true.
    virtual void setAllowsKey(bool allows) = 0;
    virtual bool isKey() const = 0;
    // Takes the keyboard, remembering who had it.
    virtual void makeKey() = 0;
    // Hands the keyboard back to the window that had it.
    virtual void resignKey() = 0;
    // To the front without activating the application.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Kept out of screen captures; no facility on X11, where the setting is kept only.
    virtual void setHiddenFromCapture(bool hidden) = 0;
};

// The system pointer, always read at its current location.
class PointerPort {
public:
    virtual ~PointerPort() = default;
    virtual Point location() const = 0;
    virtual bool leftButtonPressed() const = 0;
};

// What the notch window controller hands an onboarding it takes over: each is run on the main
// thread, and does nothing once the controller has gone.
struct FirstRunHooks {
    // The onboarding ended (finished or skipped); runs after what ran at its end before.
    std::function<void()> finished;
    // Its beat or its away state changed.
    std::function<void()> changed;
    // A pick finished connecting while the onboarding was away; given the pick's title.
    std::function<void(const std::string& title)> readyWhileAway;
};

// The onboarding as the controller steers it.
class FirstRunControl {
public:
    virtual ~FirstRunControl() = default;
    virtual bool hasStage() const = 0;
    virtual bool isAway() const = 0;
    // At the first beat, waiting for the pointer to wake it.
    virtual bool isWaking() const = 0;
    // At a beat before the connect step (waking, hello, dress or pick): the screen is dimmed.
    virtual bool isBeforeConnecting() const = 0;
    // At the last beat, where the person tries the notch out.
    virtual bool isTryingIt() const = 0;
    virtual void comeBack() = 0;
    virtual void wake() = 0;
    virtual void notedHotkey() = 0;
    virtual void stepAway() = 0;
    // The controller that hosts the onboarding from now on.
    virtual void host(FirstRunHooks hooks) = 0;
};

// An onboarding handed to a notch: how its controller steers it, how the notch's keys reach it
// and what the notch draws of it. All empty for none; whoever hands it over keeps it alive until
// its end.
struct FirstRunGuest {
    FirstRunControl* control = nullptr;
    FirstRunKeys* keys = nullptr;
    std::shared_ptr<const FirstRunStage> stage;
};

// Where Back leads from the open page: to the search, or to All Tools with its filter text.
struct PageWayBack {
    bool toSearch = false;
    bool toAllTools = false;
    std::string allToolsQuery;
};

// The notch's observable state and the shared stores, as the controller reads and changes
// them. The Qt view model and the card store implement it in the application.
class NotchModelPort {
public:
    virtual ~NotchModelPort() = default;

    virtual bool isExpanded() const = 0;
    virtual void setExpandedFlag(bool expanded) = 0;
    virtual void setFullscreenBehavior(FullscreenBehavior behavior) = 0;
    virtual bool isOverFullscreenApp() const = 0;
    virtual void setOverFullscreenApp(bool over) = 0;
    virtual Presentation presentation() const = 0;
    virtual Rect screenRect(const Presentation& presentation) const = 0;
    virtual NotchGeometry geometry() const = 0;
    virtual void setGeometry(const NotchGeometry& geometry) = 0;
    virtual bool isPointerInPanel() const = 0;
    virtual void setPointerInPanel(bool inside) = 0;
    // The pointer came within reach of the closed notch: the open panel may be asked for soon.
    virtual void pointerApproached() = 0;
    virtual bool hasEditor() const = 0;
    // Opens the layout editor over the current layout.
    virtual void openEditor() = 0;
    // Ends the layout editor, saving its draft when `commit` is true.
    virtual void closeEditor(bool commit) = 0;
    // None when no onboarding is present.
    virtual FirstRunControl* firstRun() const = 0;
    // The onboarding this notch hosts from now on; an empty guest for none.
    virtual void setFirstRun(FirstRunGuest guest) = 0;
    // The hosted onboarding's beat or away state changed: what the notch presents follows.
    virtual void firstRunDidChange() = 0;
    virtual std::optional<std::string> openToolID() const = 0;
    virtual std::optional<std::string> openVeskID() const = 0;
    // Opens a tool's page with what the opener hands the tool.
    virtual void openTool(const std::string& id, const ToolInput& input) = 0;
    virtual PageWayBack wayBack() const = 0;
    // The open page goes back `way` (a page reopened as it was before the notch closed).
    virtual void restoreWayBack(const PageWayBack& way) = 0;
    // Shows the quick-add page with an empty entry and nothing selected.
    virtual void openQuickAdd() = 0;
    virtual void closeTool() = 0;
    virtual void resetSelection() = 0;
    virtual void clearHeldPanelOrder() = 0;
    // Selects the first card of the panel, else the first tray stop, for keyboard use.
    virtual void selectFirstStop() = 0;

    // Files dragged over the notch being offered a tool.
    virtual bool dropIsOffering() const = 0;
    virtual void dropNotchDidChange(bool open) = 0;
    virtual void fileDragEnded() = 0;
    virtual bool dropIsRunning() const = 0;
    // Offers the dragged files (their addresses) on the drop page.
    virtual void offerDrop(const std::vector<std::string>& files) = 0;
    // Ends the offer now.
    virtual void withdrawDrop() = 0;

    // The card store's peek.
    virtual std::optional<std::string> peekVeskID() const = 0;
    virtual void endPeek() = 0;
    virtual void holdPeek(bool held) = 0;
    // Dismisses the current peek, which also acknowledges its card.
    virtual void dismissPeek() = 0;
    virtual void acknowledgeAll() = 0;
    virtual std::vector<std::string> panelVeskIDs() const = 0;
};

}  // namespace nimbril
