#pragma once

#include "app/platform/screens/screen_rect.h"
#include "app/platform/x11/stacking_rules.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRegion>

#include <optional>
#include <vector>

class QPainter;

namespace nimbril {

class FirstRunBackdropItem;

// What lies behind the onboarding's windows when no compositor blends them with the desktop: a
// picture of the screen taken before they cover it, shown through their clear parts, and shaded
// as the scrim shades it while the scrim shows. A window of ours never shows in the picture: what
// lies under one is kept from the picture before. Where the picture may no longer show what lies
// on the screen (other programs' windows came, went, moved or changed places since) is its stale
// part, which the windows' clear parts leave to the desktop itself.
class FirstRunDesktop {
public:
    // Takes the picture of `screen` (points; `ratio` device pixels a point). What lies under `own`
    // (where our windows show, in device pixels of the root) is kept from the picture before when
    // it was of the same screen, stale where that one was or what lay there has changed since, and
    // is stale without one. What lies under `unsettled` (where our windows showed a moment ago,
    // which what lies there may not have drawn again yet) is stale too. None under a screen
    // locker, which it would go on showing once the locker goes.
    void take(const Rect& screen, double ratio, const QRegion& own, const QRegion& unsettled = {});
    bool hasPicture() const { return !m_picture.isNull(); }
    // Device pixels of the root.
    const QRegion& stale() const { return m_stale; }
    // Reads the desktop's windows again: what changed since the picture joins its stale part.
    // Whether that part changed.
    bool followWindows();
    // Takes the picture again over its stale part but for `own` (device pixels of the root, where
    // our windows show), only within `within` when given: the windows leave that part to the
    // desktop, so the screen shows there what lies there now, which from then on is dimmed like
    // the rest. What lies under `own`, or outside `within`, stays stale. Whether any of it was
    // taken: none under a screen locker, nor when the windows changed since they were last read
    // (that joins the stale part, which the windows must leave first; within `within`, what did
    // not change is still taken).
    // With `blackStaysStale`, what shows plain black there stays stale: where our notch (drawn
    // black) left a window that has not drawn itself again yet.
    bool retakeStale(const QRegion& own, const std::optional<QRegion>& within = std::nullopt,
                     bool blackStaysStale = false);

    // Whether the scrim's shade lies over it.
    void setShaded(bool shaded);
    bool isShaded() const { return m_shaded; }

    // The part at `onScreen` (points) into a painter whose origin is that part's top left, with
    // the scrim's shade when `shaded`; nothing without a picture, nor over its stale part.
    void paint(QPainter& painter, const Rect& onScreen, bool shaded) const;
    // The scrim's shade of `screen` over its part at `onScreen`, both in points, painted as
    // `paint` paints: 0.35 black within 60 pt of the screen's top middle (under the notch),
    // deepening to 0.62 at three quarters of the larger side and beyond.
    static void paintShade(QPainter& painter, const Rect& screen, const Rect& onScreen);

    // Kept painting what the picture and the shade are; an item that goes is forgotten.
    void follow(QQuickPaintedItem* item);

private:
    void changed();

    QImage m_picture;
    Rect m_screen;
    // The screen in device pixels of the root.
    QRect m_pixels;
    // The other programs' windows when the picture was taken, and its stale part then.
    std::vector<StackedWindow> m_windows;
    QRegion m_staleWhenTaken;
    QRegion m_stale;
    bool m_shaded = false;
    std::vector<QPointer<QQuickPaintedItem>> m_items;
};

// The desktop behind the clear parts of one window, under everything else the window draws.
class FirstRunBackdropItem final : public QQuickPaintedItem {
    Q_OBJECT

public:
    FirstRunBackdropItem(const FirstRunDesktop& desktop, QQuickItem* parent);
    // Where the item lies on the screen, in points; its window's place is the one sure of it.
    void setOnScreen(const Rect& onScreen);
    void paint(QPainter* painter) override;

private:
    const FirstRunDesktop& m_desktop;
    Rect m_onScreen;
};

}  // namespace nimbril
