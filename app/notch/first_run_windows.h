#pragma once

#include "app/platform/screens/screen_source.h"

namespace nimbril {

// The two windows an onboarding puts around its notch: the scrim that dims the screen behind
// the notch, and the caption under it. Neither ever takes the keyboard.
class FirstRunWindows {
public:
    virtual ~FirstRunWindows() = default;
    // Covers the whole screen and fades in from transparent, every time. Its window is made at
    // the first show and kept, so coming and going never makes another.
    virtual void showScrim(const ScreenInfo& screen, bool hiddenFromCapture) = 0;
    // Whether it shows or is fading in.
    virtual bool hasScrim() const = 0;
    // Fades out, then orders the window out; nothing when it does not show.
    virtual void hideScrim() = 0;
    // Centred on the screen with its top edge at `top`; the large caption is the last beat's.
    // Clicks pass through unless it takes them.
    virtual void showCaption(const ScreenInfo& screen, double top, bool large, bool takesClicks) = 0;
    virtual bool isCaptionVisible() const = 0;
    // Fades out and orders out; the window is kept for the next show.
    virtual void hideCaption() = 0;
    // The notch rose above other windows, or other windows came: the scrim and the caption keep
    // with the notch above them, the scrim just below it.
    virtual void notchRaised() {}
    // While the session is locked neither window shows; what was shown, or asked for meanwhile,
    // shows again once it is unlocked.
    virtual void setSessionLocked(bool) {}
    // An onboarding is about to start on the screen, before the notch grows for it.
    virtual void firstRunBegins(const ScreenInfo&) {}
    // Windows of other programs were shown, hidden, moved or restacked.
    virtual void desktopChanged() {}
};

}  // namespace nimbril
