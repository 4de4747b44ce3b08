#pragma once

#include "app/notch/notch_window_controller.h"
#include "app/platform/manual_scheduler.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {

class FakeFirstRun final : public FirstRunControl {
public:
    bool stage = true, away = false, waking = false, beforeConnecting = true, tryingIt = false;
    int comeBacks = 0, wakes = 0, hotkeys = 0, stepsAway = 0, hostings = 0;
    FirstRunHooks hooks;

    bool hasStage() const override { return stage; }
    bool isAway() const override { return away; }
    bool isWaking() const override { return waking; }
    bool isBeforeConnecting() const override { return beforeConnecting; }
    bool isTryingIt() const override { return tryingIt; }
    void comeBack() override { ++comeBacks; }
    void wake() override { ++wakes; }
    void notedHotkey() override { ++hotkeys; }
    void stepAway() override { ++stepsAway; }
    void host(FirstRunHooks h) override {
        hooks = std::move(h);
        ++hostings;
    }
};

// The scrim and caption as the controller asks for them.
class FakeFirstRunWindows final : public FirstRunWindows {
public:
    bool scrim = false, captionVisible = false;
    int scrimShows = 0, scrimHides = 0, captionShows = 0, captionHides = 0;
    bool scrimHiddenFromCapture = false;
    struct Caption {
        double top = 0;
        bool large = false, takesClicks = false;
    };
    Caption caption;

    void showScrim(const ScreenInfo&, bool hiddenFromCapture) override {
        scrim = true;
        scrimHiddenFromCapture = hiddenFromCapture;
        ++scrimShows;
    }
    bool hasScrim() const override { return scrim; }
    void hideScrim() override {
        scrim = false;
        ++scrimHides;
    }
    void showCaption(const ScreenInfo&, double top, bool large, bool takesClicks) override {
        captionVisible = true;
        caption = {top, large, takesClicks};
        ++captionShows;
    }
    bool isCaptionVisible() const override { return captionVisible; }
    void hideCaption() override {
        captionVisible = false;
        ++captionHides;
    }
};

// A 1440 × 900 screen whose closed notch is 200 × 32 at the top centre, whose peek is 240 × 84
// and whose open panel is 676 × 400.
class FakeNotchModel final : public NotchModelPort {
public:
    static constexpr Rect kClosed{620, 0, 200, 32};
    static constexpr Rect kPeek{600, 0, 240, 84};
    static constexpr Rect kOpen{382, 0, 676, 400};

    // The open panel's outline now: a page or fewer cards make it shorter.
    Rect open = kOpen;
    bool expanded = false;
    bool tucked = false;
    bool pointerInPanel = false;
    int pointerInPanelWrites = 0;
    bool editor = false;
    std::unique_ptr<FakeFirstRun> onboarding;
    std::optional<std::string> tool, vesk;
    bool offering = false;
    int dragEnds = 0;
    std::optional<std::string> peek;
    bool peekHeld = false;
    int acknowledged = 0;
    std::vector<std::string> listed{"a", "b"};
    std::vector<std::string> toolsOpened;
    bool selectedFirst = false;
    NotchGeometry measured{{0, 0, 1440, 900}, {200, 32}, false};

    bool isExpanded() const override { return expanded; }
    void setExpandedFlag(bool e) override { expanded = e; }
    FullscreenBehavior fullscreenBehavior = FullscreenBehavior::withoutNotch;
    bool overFullscreen = false;
    void setFullscreenBehavior(FullscreenBehavior b) override { fullscreenBehavior = b; }
    bool isOverFullscreenApp() const override { return overFullscreen; }
    void setOverFullscreenApp(bool over) override { overFullscreen = over; }
    Presentation presentation() const override {
        if (expanded) return Presentation::of(Presentation::Kind::expanded);
        if (peek) return Presentation::peek(*peek);
        return Presentation::of(tucked ? Presentation::Kind::tucked : Presentation::Kind::compact);
    }
    Rect screenRect(const Presentation& p) const override {
        switch (p.kind) {
            case Presentation::Kind::expanded:
                return open;
            case Presentation::Kind::peek:
                return kPeek;
            case Presentation::Kind::tucked:
                return {620, 0, 200, 0};
            default:
                return kClosed;
        }
    }
    NotchGeometry geometry() const override { return measured; }
    void setGeometry(const NotchGeometry& g) override { measured = g; }
    bool isPointerInPanel() const override { return pointerInPanel; }
    void setPointerInPanel(bool inside) override {
        pointerInPanel = inside;
        ++pointerInPanelWrites;
    }
    void pointerApproached() override { ++approaches; }
    int approaches = 0;
    bool hasEditor() const override { return editor; }
    std::vector<std::string> editorEnds;
    void openEditor() override { editor = true; }
    void closeEditor(bool commit) override {
        editor = false;
        editorEnds.push_back(commit ? "saved" : "dropped");
    }
    FirstRunControl* firstRun() const override { return hosted ? hosted : onboarding.get(); }
    // The guest handed over by the controller, when one was.
    FirstRunControl* hosted = nullptr;
    int firstRunChanges = 0;
    void setFirstRun(FirstRunGuest guest) override { hosted = guest.control; }
    void firstRunDidChange() override { ++firstRunChanges; }
    std::optional<std::string> openToolID() const override { return tool; }
    std::optional<std::string> openVeskID() const override { return vesk; }
    void openTool(const std::string& id, const ToolInput& input) override {
        tool = id;
        // As the view model's opening from a page that is not a list: no way back.
        way = {};
        toolsOpened.push_back(id);
        inputsOpened.push_back(input);
    }
    std::vector<ToolInput> inputsOpened;
    PageWayBack way;
    PageWayBack wayBack() const override { return way; }
    void restoreWayBack(const PageWayBack& restored) override { way = restored; }
    void openQuickAdd() override { tool = NotchWindowController::kQuickAddTool; }
    void closeTool() override {
        tool.reset();
        way = {};
    }
    void resetSelection() override { selectedFirst = false; }
    void clearHeldPanelOrder() override {}
    void selectFirstStop() override { selectedFirst = true; }
    bool dropIsOffering() const override { return offering; }
    void dropNotchDidChange(bool) override {}
    void fileDragEnded() override { ++dragEnds; }
    bool dropIsRunning() const override { return dropRunning; }
    void offerDrop(const std::vector<std::string>& files) override {
        offering = true;
        offered.push_back(files);
    }
    void withdrawDrop() override {
        offering = false;
        ++withdrawals;
    }
    bool dropRunning = false;
    std::vector<std::vector<std::string>> offered;
    int withdrawals = 0;
    std::optional<std::string> peekVeskID() const override { return peek; }
    void endPeek() override {
        peek.reset();
        peekHeld = false;
    }
    void holdPeek(bool held) override { peekHeld = held; }
    // The next card in line keeps peeking, so a gesture can outlast one dismissal.
    int peeksDismissed = 0;
    void dismissPeek() override { ++peeksDismissed; }
    void acknowledgeAll() override { ++acknowledged; }
    std::vector<std::string> panelVeskIDs() const override { return listed; }
};

class FakeNotchPanel final : public NotchPanelPort {
public:
    Rect windowFrame{382, 0, 676, 780};
    int frameWrites = 0;
    bool visible = true;
    bool ignores = true;
    // Whether the window's input is its drawn outline, as an X11 notch's is.
    bool clipsInput = false;
    bool allowsKey = false;
    bool key = false;
    int fronts = 0;
    int keyTakes = 0, keyHandBacks = 0;

    Rect frame() const override { return windowFrame; }
    void setFrame(const Rect& f) override {
        windowFrame = f;
        ++frameWrites;
    }
    bool isVisible() const override { return visible; }
    bool ignoresMouseEvents() const override { return ignores; }
    void setIgnoresMouseEvents(bool i) override { ignores = i; }
    bool clipsInputToOutline() const override { return clipsInput; }
    void setAllowsKey(bool a) override { allowsKey = a; }
    bool isKey() const override { return key; }
    void makeKey() override {
        if (!allowsKey) return;
        key = true;
        ++keyTakes;
    }
    void resignKey() override {
        key = false;
        ++keyHandBacks;
    }
    void orderFront() override {
        visible = true;
        ++fronts;
    }
    void orderOut() override { visible = false; }
    bool hiddenFromCapture = false;
    void setHiddenFromCapture(bool hidden) override { hiddenFromCapture = hidden; }
};

class FakePointer final : public PointerPort {
public:
    Point at{0, 600};
    bool pressed = false;
    Point location() const override { return at; }
    bool leftButtonPressed() const override { return pressed; }
};

// One notch over fakes on the virtual clock. `move` places the pointer and reports it.
struct NotchWindowRig {
    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeScreenSource screens{{ScreenInfo{7, {0, 0, 1440, 900}, {0, 0, 1440, 900}, std::nullopt, true}}};
    std::optional<Rect> zone;
    int zoneReads = 0;
    FullscreenReveal reveal{clock, [this](const ScreenInfo&) {
                                ++zoneReads;
                                return zone;
                            }};
    FakeNotchModel model;
    FakeNotchPanel panel;
    FakePointer pointer;
    NotchWindowController controller{{model, panel, pointer, screens, reveal, clock, scheduler}, 7};
    FakeFirstRunWindows firstRunWindows;
    NotchWindowRig() { controller.firstRunWindows = &firstRunWindows; }

    void move(Point p) {
        pointer.at = p;
        controller.pointerMoved(p);
    }
    // Runs the clock to an absolute time.
    void runTo(double t) { scheduler.advance(t - clock.now()); }
};

}  // namespace nimbril::testing
