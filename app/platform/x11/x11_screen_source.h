#pragma once
// The X server's screens as the notch measures them: read once, kept, and read again when the
// desktop says something about its screens changed.

#include "app/platform/screens/screen_source.h"
#include "app/platform/x11/screen_reader.h"

namespace nimbril {

// `ratio` is the device pixels per point of the desktop (1 unless the person scaled it); the
// server's pixels become points by dividing by it.
ScreenInfo screenInfo(const X11Screen& screen, double ratio = 1.0);

class X11ScreenSource final : public ScreenSource {
public:
    explicit X11ScreenSource(ScreenReader& reader, double ratio = 1.0);
    std::vector<ScreenInfo> screens() const override { return m_screens; }
    void observe(Changed changed) override { m_changed = std::move(changed); }
    // Reads the screens again; tells the observer only when they differ from what was kept.
    void refresh();

private:
    std::vector<ScreenInfo> read();

    ScreenReader& m_reader;
    double m_ratio;
    std::vector<ScreenInfo> m_screens;
    Changed m_changed;
};

}  // namespace nimbril
