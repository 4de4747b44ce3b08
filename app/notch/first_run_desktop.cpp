#include "app/notch/first_run_desktop.h"

#include "app/platform/x11/x11_stacking.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

int pictureDevicePixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

}  // namespace

void FirstRunDesktop::take(const Rect& screen, double ratio, const std::vector<Rect>& own) {
    QImage taken;
    QScreen* shown = QGuiApplication::primaryScreen();
    if (shown && !screenIsCovered()) {
        taken = shown
                    ->grabWindow(0, pictureDevicePixels(screen.x, ratio), pictureDevicePixels(screen.y, ratio),
                                 pictureDevicePixels(screen.width, ratio), pictureDevicePixels(screen.height, ratio))
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        taken.setDevicePixelRatio(1);
    }
    const bool sameScreen = !m_picture.isNull() && !taken.isNull() && m_picture.size() == taken.size() &&
                            m_screen.x == screen.x && m_screen.y == screen.y && m_screen.width == screen.width &&
                            m_screen.height == screen.height;
    if (sameScreen && screen.width > 0 && screen.height > 0) {
        const double scale = taken.width() / screen.width;
        QPainter painter(&taken);
        for (const Rect& window : own) {
            const QRectF part((window.x - screen.x) * scale, (window.y - screen.y) * scale, window.width * scale,
                              window.height * scale);
            painter.drawImage(part, m_picture, part);
        }
    }
    m_picture = std::move(taken);
    m_screen = screen;
    changed();
}

void FirstRunDesktop::setShaded(bool shaded) {
    if (shaded == m_shaded) return;
    m_shaded = shaded;
    changed();
}

void FirstRunDesktop::paint(QPainter& painter, const Rect& onScreen, bool shaded) const {
    if (m_picture.isNull() || !(m_screen.width > 0) || !(m_screen.height > 0)) return;
    const double scale = m_picture.width() / m_screen.width;
    const QRectF part((onScreen.x - m_screen.x) * scale, (onScreen.y - m_screen.y) * scale, onScreen.width * scale,
                      onScreen.height * scale);
    painter.drawImage(QRectF(0, 0, onScreen.width, onScreen.height), m_picture, part);
    if (shaded) paintShade(painter, m_screen, onScreen);
}

void FirstRunDesktop::paintShade(QPainter& painter, const Rect& screen, const Rect& onScreen) {
    const double outer = std::max(61.0, 0.75 * std::max(screen.width, screen.height));
    QRadialGradient gradient(QPointF(screen.x + screen.width / 2 - onScreen.x, screen.y - onScreen.y), outer);
    gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.35f));
    gradient.setColorAt(60 / outer, QColor::fromRgbF(0, 0, 0, 0.35f));
    gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.62f));
    painter.fillRect(QRectF(0, 0, onScreen.width, onScreen.height), gradient);
}

void FirstRunDesktop::follow(FirstRunBackdropItem* item) {
    std::erase_if(m_items, [](const QPointer<FirstRunBackdropItem>& kept) { return kept.isNull(); });
    m_items.emplace_back(item);
}

void FirstRunDesktop::changed() {
    for (const QPointer<FirstRunBackdropItem>& item : m_items)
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
