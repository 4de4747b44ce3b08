#pragma once

#include "app/platform/screens/screen_rect.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <vector>

class QPainter;

namespace nimbril {

class FirstRunBackdropItem;

// What lies behind the onboarding's windows when no compositor blends them with the desktop: a
// picture of the screen taken before they cover it, shown through their clear parts, and shaded
// as the scrim shades it while the scrim shows. A window of ours never shows in the picture: what
// lies under one is kept from the picture before.
class FirstRunDesktop {
public:
    // Takes the picture of `screen` (points; `ratio` device pixels a point), keeping the parts
    // under `own` (our windows on the screen, points) from the picture before when it was of the
    // same screen. None under a screen locker, which it would go on showing once the locker goes.
    void take(const Rect& screen, double ratio, const std::vector<Rect>& own);
    bool hasPicture() const { return !m_picture.isNull(); }

    // Whether the scrim's shade lies over it.
    void setShaded(bool shaded);
    bool isShaded() const { return m_shaded; }

    // The part at `onScreen` (points) into a painter whose origin is that part's top left, with
    // the scrim's shade when `shaded`; nothing without a picture.
    void paint(QPainter& painter, const Rect& onScreen, bool shaded) const;
    // The scrim's shade of `screen` over its part at `onScreen`, both in points, painted as
    // `paint` paints: 0.35 black within 60 pt of the screen's top middle (under the notch),
    // deepening to 0.62 at three quarters of the larger side and beyond.
    static void paintShade(QPainter& painter, const Rect& screen, const Rect& onScreen);

    // Kept painting what the picture and the shade are; an item that goes is forgotten.
    void follow(FirstRunBackdropItem* item);

private:
    void changed();

    QImage m_picture;
    Rect m_screen;
    bool m_shaded = false;
    std::vector<QPointer<FirstRunBackdropItem>> m_items;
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
