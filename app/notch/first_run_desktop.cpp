#include "app/notch/first_run_desktop.h"

#include "app/platform/x11/desktop_changes.h"
#include "app/platform/x11/x11_stacking.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QScreen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

int pictureDevicePixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

}  // namespace

void FirstRunDesktop::take(const Rect& screen, double ratio, const QRegion& own, const QRegion& unsettled) {
    // What changed while nothing followed the windows, under ours too, where the picture before
    // is kept: it stays stale there.
    followWindows();
    QImage taken;
    QScreen* shown = QGuiApplication::primaryScreen();
    const QRect pixels(pictureDevicePixels(screen.x, ratio), pictureDevicePixels(screen.y, ratio),
                       pictureDevicePixels(screen.width, ratio), pictureDevicePixels(screen.height, ratio));
    if (shown && !screenIsCovered()) {
        taken = shown->grabWindow(0, pixels.x(), pixels.y(), pixels.width(), pixels.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        taken.setDevicePixelRatio(1);
    }
    const QRegion ours = own.intersected(pixels);
    const bool sameScreen = !m_picture.isNull() && !taken.isNull() && m_picture.size() == taken.size() &&
                            m_screen.x == screen.x && m_screen.y == screen.y && m_screen.width == screen.width &&
                            m_screen.height == screen.height;
    if (sameScreen) {
        QPainter painter(&taken);
        for (const QRect& part : ours) {
            const QRect inPicture = part.translated(-pixels.topLeft());
            painter.drawImage(inPicture, m_picture, inPicture);
        }
        m_staleWhenTaken = m_stale.intersected(ours);
    } else {
        m_staleWhenTaken = ours;
    }
    // The picture there may still show what our windows drew.
    m_staleWhenTaken += unsettled.intersected(pixels);
    m_picture = std::move(taken);
    m_screen = screen;
    m_pixels = pixels;
    m_windows = m_picture.isNull() ? std::vector<StackedWindow>{} : othersWindows();
    m_stale = m_staleWhenTaken;
    changed();
}

bool FirstRunDesktop::followWindows() {
    if (m_picture.isNull()) return false;
    QRegion stale = m_staleWhenTaken;
    for (const PixelRect& area : changedAreas(m_windows, othersWindows()))
        stale += QRect(area.x, area.y, area.width, area.height);
    if (stale == m_stale) return false;
    m_stale = stale;
    changed();
    return true;
}

namespace {

// Where `image` (whose top left lies at `origin`) shows plain black, as runs of each row.
QRegion plainBlackIn(const QImage& image, QPoint origin) {
    QRegion black;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if ((row[x] & 0xFFFFFF) != 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (row[x] & 0xFFFFFF) == 0) ++x;
            black += QRect(origin.x() + start, origin.y() + y, x - start, 1);
        }
    }
    return black;
}

}  // namespace

bool FirstRunDesktop::retakeStale(const QRegion& own, const std::optional<QRegion>& within, bool blackStaysStale) {
    if (m_picture.isNull()) return false;
    // What changed since must give way first, and rest, before it can be taken; within a part
    // asked for, the rest of it may be.
    const QRegion before = m_stale;
    const bool windowsChanged = followWindows();
    if (windowsChanged && !within) return false;
    QRegion fresh = (m_stale - own).intersected(m_pixels);
    if (within) fresh = fresh.intersected(*within) - (m_stale - before);
    if (fresh.isEmpty() || screenIsCovered()) return false;
    QScreen* shown = QGuiApplication::primaryScreen();
    if (!shown) return false;
    const QRect box = fresh.boundingRect();
    QImage taken = shown->grabWindow(0, box.x(), box.y(), box.width(), box.height())
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
    taken.setDevicePixelRatio(1);
    if (taken.isNull() || taken.width() != box.width() || taken.height() != box.height()) return false;
    if (blackStaysStale) {
        fresh -= plainBlackIn(taken, box.topLeft());
        if (fresh.isEmpty()) return false;
    }
    {
        QPainter painter(&m_picture);
        painter.setClipRegion(fresh.translated(-m_pixels.topLeft()));
        painter.drawImage(box.topLeft() - m_pixels.topLeft(), taken);
    }
    // What changes from now on is judged against the windows as they are now, which the stale
    // part not taken already holds.
    m_windows = othersWindows();
    m_staleWhenTaken = m_stale - fresh;
    m_stale = m_staleWhenTaken;
    changed();
    return true;
}

void FirstRunDesktop::setShaded(bool shaded) {
    if (shaded == m_shaded) return;
    m_shaded = shaded;
    changed();
}

void FirstRunDesktop::paint(QPainter& painter, const Rect& onScreen, bool shaded) const {
    if (m_picture.isNull() || !(m_screen.width > 0) || !(m_screen.height > 0)) return;
    const double scale = m_picture.width() / m_screen.width;
    // Nothing of the stale part, which may show a window that has gone: where the windows do not
    // leave it to the desktop, the edges of what they draw over it blend with nothing.
    const QRegion stale = QTransform(1 / scale, 0, 0, 1 / scale, -onScreen.x, -onScreen.y).map(m_stale);
    const QRegion whole(
        QRect(0, 0, static_cast<int>(std::ceil(onScreen.width)), static_cast<int>(std::ceil(onScreen.height))));
    painter.save();
    painter.setClipRegion(whole - stale, Qt::IntersectClip);
    const QRectF part((onScreen.x - m_screen.x) * scale, (onScreen.y - m_screen.y) * scale, onScreen.width * scale,
                      onScreen.height * scale);
    painter.drawImage(QRectF(0, 0, onScreen.width, onScreen.height), m_picture, part);
    if (shaded) paintShade(painter, m_screen, onScreen);
    painter.restore();
}

void FirstRunDesktop::paintShade(QPainter& painter, const Rect& screen, const Rect& onScreen) {
    const double outer = std::max(61.0, 0.75 * std::max(screen.width, screen.height));
    QRadialGradient gradient(QPointF(screen.x + screen.width / 2 - onScreen.x, screen.y - onScreen.y), outer);
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.35f));
    gradient.setColorAt(60 / outer, QColor::fromRgbF(0, 0, 0, 0.35f));
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.62f));
    painter.fillRect(QRectF(0, 0, onScreen.width, onScreen.height), gradient);
}

void FirstRunDesktop::follow(QQuickPaintedItem* item) {
    std::erase_if(m_items, [](const QPointer<QQuickPaintedItem>& kept) { return kept.isNull(); });
    m_items.emplace_back(item);
}

void FirstRunDesktop::changed() {
    for (const QPointer<QQuickPaintedItem>& item : m_items)
        if (item) item->update();
}

FirstRunBackdropItem::FirstRunBackdropItem(const FirstRunDesktop& desktop, QQuickItem* parent)
    : QQuickPaintedItem(parent), m_desktop(desktop) {
    setObjectName(QStringLiteral("firstRunBackdrop"));
    // Under everything else the window draws.
    setZ(-1);
}

void FirstRunBackdropItem::setOnScreen(const Rect& onScreen) {
    m_onScreen = onScreen;
    update();
}

void FirstRunBackdropItem::paint(QPainter* painter) {
    m_desktop.paint(*painter, {m_onScreen.x, m_onScreen.y, width(), height()}, m_desktop.isShaded());
}

}  // namespace nimbril
