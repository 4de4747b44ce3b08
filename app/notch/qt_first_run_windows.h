#pragma once

#include "app/notch/first_run_desktop.h"
#include "app/notch/first_run_windows.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;
class QQmlEngine;
class QWindow;

namespace nimbril {

class ReduceMotionSetting;
class FirstRunOverlay;
class FirstRunScrimWindow;

// The onboarding's scrim and caption on X11: override-redirect windows that never take the
// keyboard. The scrim and the small caption let every click through (an empty input shape); the
// last beat's caption takes clicks. Fades are window opacity, which needs a compositor; without
// one they are instant, and the scrim dims a picture of the desktop taken as it showed, which the
// caption and the notch's glow show through their clear parts, shaded while the scrim shows.
// Where other programs' windows came, went or moved since, and where the notch showed a moment
// before the picture (what lay below had not drawn itself again yet), the clear parts leave the
// desktop to show itself, the caption's cards staying, until it has rested and that part of the
// picture is taken again, to be dimmed like the rest; while a screen locker keeps the picture from
// being taken, the scrim and the caption wait for it. The invitation stands on a card of its own while
// another window lies under it. The scrim, the notch and the caption keep together above the
// person's windows, as the notch alone does. X11 cannot keep a window out of screen captures:
// that setting is ignored.
class QtFirstRunWindows final : public FirstRunWindows {
public:
    struct Views {
        QUrl caption;
        // What the caption draws from: the playing onboarding's view object, or null.
        std::function<QObject*()> firstRun;
    };

    // `notch` is the notch's window, which the scrim lies just below. `reduceMotion` may be null:
    // motion is never reduced.
    QtFirstRunWindows(QWindow& notch, QQmlEngine& engine, Views views, const ReduceMotionSetting* reduceMotion,
                      double ratio = 1.0);
    ~QtFirstRunWindows() override;

    void showScrim(const ScreenInfo& screen, bool hiddenFromCapture) override;
    bool hasScrim() const override { return m_scrimShown || m_scrimHeld.has_value(); }
    void hideScrim() override;
    void showCaption(const ScreenInfo& screen, double top, bool large, bool takesClicks) override;
    bool isCaptionVisible() const override;
    void hideCaption() override;
    void notchRaised() override;
    void setSessionLocked(bool locked) override;
    void firstRunBegins(const ScreenInfo& screen) override;
    void desktopChanged() override;

    static constexpr double kScrimFadeIn = 0.9;
    static constexpr double kScrimFadeOut = 0.6;
    static constexpr double kCaptionFade = 0.35;
    static constexpr double kReducedScrimFade = 0.2;
    static constexpr double kReducedCaptionFade = 0.1;
    // After a screen locker went, the windows it hid draw themselves again before the desktop's
    // picture is taken.
    static constexpr int kPictureSettleMilliseconds = 500;
    // Where the picture went stale, the windows below draw themselves again in the part ours leave
    // them, and the desktop rests, before that part is taken again.
    static constexpr int kRetakeSettleMilliseconds = 300;
    // What the notch's window left, the windows below draw again within this; then that part is
    // taken again at once, whatever else still moves, so no hole of plain desktop stays where the
    // notch was.
    static constexpr int kNotchLeftSettleMilliseconds = 200;
    // What still shows the notch's black then is looked at again this often, this many times,
    // before it waits for the desktop to rest like any stale part.
    static constexpr int kNotchLeftRetryMilliseconds = 100;
    static constexpr int kNotchLeftRetries = 8;

private:
    bool reducesMotion() const;
    // Where our windows show on the screen, in device pixels of the root.
    QRegion ownShown() const;
    // That, and where the notch showed a moment ago (kNotchLeftSettleMilliseconds): what lies
    // below draws itself again only a moment after the notch leaves it, and a picture taken
    // meanwhile would show the notch there.
    QRegion ownShownLately() const { return ownShown() + m_notchTrail; }
    // The notch's window showed elsewhere: what it left joins its trail.
    void followNotchMotion();
    // What the notch left longer ago than that leaves its trail, and is taken again where stale.
    void forgetNotchTrail();
    // Takes again what the notch left, with what still awaits from before, but where it still
    // shows black.
    void retakeLeft(const QRegion& left);
    // The picture of the desktop anew, what lies under our own shown windows kept.
    void takeDesktop(const ScreenInfo& screen);
    // Without a compositor the windows' clear parts leave to the desktop itself where the picture
    // no longer shows what lies there, and everywhere while there is none.
    void giveWay();
    // Without a compositor, no picture could be taken yet (a screen locker covered the screen).
    bool awaitsPicture() const { return m_overPicture && !m_desktop.hasPicture(); }
    // Whether any clear part shows, or waits to.
    bool seesThrough() const;
    // What changed on the desktop since the picture joins what the clear parts leave.
    void followDesktop();
    // Once the desktop has rested, the stale part our windows leave to it is taken again.
    void retakeLater();
    void retakeStale();
    // Before a window shows: without a compositor, the picture its clear parts show, taken
    // `anew` (or when there is none) or else brought up to date. False while it cannot be taken
    // yet; it is tried again once a cover has gone.
    bool readyPicture(const ScreenInfo& screen, bool anew);
    void takeAwaitedPicture();
    // What was held back shows now, or waits again.
    void showHeld();
    // The notch's glow over the desktop's picture while it glows, without a compositor.
    void showNotchDesktop();
    // The caption stands on a card of its own while another window lies under it.
    void followCaptionBeneath();

    struct CaptionPlace {
        ScreenInfo screen;
        double top = 0;
        bool large = false;
        bool takesClicks = false;
    };

    QWindow& m_notch;
    QQmlEngine& m_engine;
    // What the windows show through without a compositor; declared before them, which show it.
    FirstRunDesktop m_desktop;
    // Whether the windows last shown draw over the picture.
    bool m_overPicture = false;
    // Behind the glow, in the notch's own window; that window deletes it.
    QPointer<FirstRunBackdropItem> m_notchBackdrop;
    Views m_views;
    const ReduceMotionSetting* m_reduceMotion;
    double m_ratio;
    // Made at the first show and kept: a hide only orders it out.
    std::unique_ptr<FirstRunScrimWindow> m_scrim;
    // Shown or fading in; false once a hide has begun.
    bool m_scrimShown = false;
    std::unique_ptr<FirstRunOverlay> m_caption;
    bool m_locked = false;
    // What shows once it may: after the unlock, and once there is a picture of the desktop.
    std::optional<ScreenInfo> m_scrimHeld;
    std::optional<CaptionPlace> m_captionHeld;
    // Where the scrim and the caption were last shown, and the screen last pictured.
    ScreenInfo m_scrimScreen;
    CaptionPlace m_captionPlace;
    ScreenInfo m_desktopScreen;
    // Takes the picture once a cover has gone.
    QTimer m_pictureLater;
    // Takes the stale part again once the desktop rests.
    QTimer m_retakeLater;
    // Where the notch last showed; what it left lately, each part with when it was left, and
    // their union.
    QRegion m_notchShown;
    std::deque<std::pair<QDeadlineTimer, QRegion>> m_notchLeft;
    QRegion m_notchTrail;
    // Forgets the oldest part of that trail when its time is over.
    QTimer m_notchTrailLater;
    // What the notch left that still showed black when it was taken again, looked at again later.
    QRegion m_leftAwaiting;
    int m_leftRetries = 0;
    QTimer m_leftRetakeLater;
    // Tells a fade's completion that its owner has gone.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace nimbril
