#pragma once

#include "app/platform/scheduler.h"
#include "app/platform/screens/screen_source.h"

#include <memory>
#include <optional>
#include <string>

namespace nimbril {

// What a hint says.
struct HintLabel {
    std::string text;
    std::optional<std::string> detail;

    friend bool operator==(const HintLabel&, const HintLabel&) = default;
};

// One hint window on screen: click-through, never key, above everything.
class HintWindow {
public:
    virtual ~HintWindow() = default;
    // Starts fading to transparent; the caller orders the window out when the fade is over.
    virtual void fadeOut(double seconds) = 0;
    virtual void orderOut() = 0;
};

// The desktop side of hints.
class HintWindows {
public:
    virtual ~HintWindows() = default;
    virtual Size fittingSize(const HintLabel& label) const = 0;
    // Shows a window at `frame`, fading in unless `fadeIn` is false; none when nobody could see
    // it now (a screen locker covers the screen).
    virtual std::unique_ptr<HintWindow> show(const HintLabel& label, const Rect& frame, bool fadeIn) = 0;
    virtual bool reducesMotion() const = 0;
    // Spoken by assistive technologies at high priority.
    virtual void announce(const std::string& text) = 0;
};

// A short caption shown for a moment just below the notch. Only one exists at a time: a new
// hint replaces the current one at once.
class NotchHint {
public:
    NotchHint(HintWindows& windows, Scheduler& scheduler);
    ~NotchHint();

    // `below` is where the hint's top hangs from (normally the bottom of the visible notch),
    // none for just below the top of the work area.
    void show(const std::string& text, const std::optional<std::string>& detail, const ScreenInfo& screen,
              std::optional<double> below);
    bool isShowing() const { return m_window != nullptr; }
    // While the session is locked no hint shows or is spoken: one on screen goes at once, and
    // one asked for meanwhile is dropped rather than shown, out of date, after the unlock.
    void setSuppressed(bool suppressed);

    // 2.6 s for up to 8 words, a quarter of a second for each word beyond, at most 8 s.
    static double readingTime(const std::string& text, const std::optional<std::string>& detail);
    // Centred on the screen, its top 8 pt below `below`, never above the work area.
    static Rect frame(Size size, const ScreenInfo& screen, std::optional<double> below);

    static constexpr double kGap = 8;
    static constexpr double kFadeOut = 0.3;

private:
    void dismiss();

    HintWindows& m_windows;
    ScheduledTask m_dismissal;
    std::unique_ptr<HintWindow> m_window;
    bool m_reducesMotion = false;
    bool m_suppressed = false;
};

}  // namespace nimbril
