#include "app/notch/qt_first_run_windows.h"

#include "app/platform/accessibility/reduce_motion_setting.h"
#include "app/platform/log.h"
#include "app/platform/x11/overlay_window.h"
#include "app/platform/x11/qt_xcb_connection.h"
#include "app/platform/x11/shape_writer.h"
#include "app/platform/x11/x11_stacking.h"
#include "app/platform/x11/x11_shape_surface.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace nimbril {

namespace {

constexpr std::string_view kFirstRunLog = "app.nimbril.mac.notch";
constexpr double kCaptionWidth = 360, kCaptionHeight = 70;
constexpr double kLargeCaptionWidth = 500, kLargeCaptionHeight = 220;

int devicePixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

PixelRect devicePixels(const Rect& r, double ratio) {
    return {devicePixels(r.x, ratio), devicePixels(r.y, ratio), devicePixels(r.width, ratio),
            devicePixels(r.height, ratio)};
}

// Whether a compositing manager runs on the X server: only then do translucent windows blend with
// what lies below them.
bool desktopComposites() {
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection) return true;
    const std::string name = "_NET_WM_CM_S0";
    auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, name.size(), name.data()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    auto* owner = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

}  // namespace

// The dim: 0.35 black within 60 pt of the top middle (under the notch), deepening to 0.62 at
// three quarters of the larger side and beyond. Without a compositor nothing blends, so it is
// drawn over a picture of the desktop taken as it showed. Outside the anonymous namespace, as the
// scrim window, which the header declares, holds one.
class FirstRunScrimItem final : public QQuickPaintedItem {
public:
    explicit FirstRunScrimItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
    void setBackdrop(QPixmap backdrop) {
        m_backdrop = std::move(backdrop);
        update();
    }
    bool hasBackdrop() const { return !m_backdrop.isNull(); }

    void paint(QPainter* painter) override {
        const QRectF area(0, 0, width(), height());
        if (!m_backdrop.isNull()) painter->drawPixmap(area, m_backdrop, QRectF(m_backdrop.rect()));
        const double outer = std::max(61.0, 0.75 * std::max(width(), height()));
        QRadialGradient gradient(QPointF(width() / 2, 0), outer);
        gradient.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.35f));
        gradient.setColorAt(60 / outer, QColor::fromRgbF(0, 0, 0, 0.35f));
        gradient.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.62f));
        painter->fillRect(area, gradient);
    }

private:
    QPixmap m_backdrop;
};

// The scrim's window.
class FirstRunScrimWindow {
public:
    FirstRunScrimWindow() : m_item(new FirstRunScrimItem(nullptr)) {
        makeOverlayWindow(m_window, {0, 0, 1, 1}, false);
        m_window.setFlag(Qt::WindowTransparentForInput, true);
        m_window.setTitle(QStringLiteral("Nimbril scrim"));
        m_window.create();
        m_item->setParentItem(m_window.contentItem());
        m_item->setObjectName(QStringLiteral("firstRunScrim"));
    }
    ~FirstRunScrimWindow() { delete m_item; }

    void show(const ScreenInfo& screen, double ratio, bool composites) {
        const PixelRect frame = devicePixels(screen.frame, ratio);
        // A picture of the desktop, taken before the scrim covers it (and kept while it does);
        // none under a screen locker, which it would show once the locker has gone.
        if (!composites && !m_window.isVisible()) {
            QScreen* shown = QGuiApplication::primaryScreen();
            m_item->setBackdrop(shown && !screenIsCovered()
                                    ? shown->grabWindow(0, frame.x, frame.y, frame.width, frame.height)
                                    : QPixmap());
        }
        placeOverlayWindow(m_window, frame);
        m_item->setSize({screen.frame.width, screen.frame.height});
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            X11ShapeSurface surface(m_window);
            ShapeWriter shapes(surface);
            shapes.setInput({});
        }
        m_window.setOpacity(0);
        showOverlayWindow(m_window);
    }

    void fade(double opacity, double seconds, std::function<void()> then = nullptr) {
        const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 5000.0) : 0.0;
        m_animation = std::make_unique<QPropertyAnimation>(&m_window, "opacity");
        m_animation->setDuration(static_cast<int>(ms));
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->setEndValue(opacity);
        if (then) QObject::connect(m_animation.get(), &QPropertyAnimation::finished, std::move(then));
        m_animation->start();
    }

    void hide() { m_window.hide(); }
    QWindow& window() { return m_window; }

private:
    QQuickWindow m_window;
    FirstRunScrimItem* m_item;
    std::unique_ptr<QPropertyAnimation> m_animation;
};

// One overlay window of the onboarding with its QML content, faded by its opacity.
class FirstRunOverlay {
public:
    FirstRunOverlay(QQmlEngine& engine, const QUrl& view, const QString& title, const QVariantMap& properties) {
        makeOverlayWindow(m_window, {0, 0, 1, 1}, false);
        m_window.setTitle(title);
        m_window.create();
        QQmlComponent component(&engine, view);
        QObject* made = component.createWithInitialProperties(properties);
        m_content.reset(qobject_cast<QQuickItem*>(made));
        if (!m_content) {
            logError(kFirstRunLog, "The onboarding's window did not load: " + component.errorString().toStdString());
            delete made;
            return;
        }
        m_content->setParentItem(m_window.contentItem());
    }

    void place(const Rect& points, double ratio, bool takesClicks) {
        const PixelRect frame = devicePixels(points, ratio);
        placeOverlayWindow(m_window, frame);
        if (m_content) m_content->setSize({points.width, points.height});
        m_window.setFlag(Qt::WindowTransparentForInput, !takesClicks);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            X11ShapeSurface surface(m_window);
            ShapeWriter shapes(surface);
            shapes.setInput(takesClicks ? PixelRegion{{0, 0, frame.width, frame.height}} : PixelRegion{});
        }
    }

    void setContentProperty(const char* name, const QVariant& value) {
        if (m_content) m_content->setProperty(name, value);
    }

    void showFrom(double opacity) {
        m_window.setOpacity(opacity);
        showOverlayWindow(m_window);
    }

    // Fades to `opacity`; `then` runs when the fade is over, unless another fade took its place.
    void fade(double opacity, double seconds, std::function<void()> then = nullptr) {
        const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 5000.0) : 0.0;
        m_target = opacity;
        m_animation = std::make_unique<QPropertyAnimation>(&m_window, "opacity");
        m_animation->setDuration(static_cast<int>(ms));
        m_animation->setEasingCurve(QEasingCurve::InOutQuad);
        m_animation->setEndValue(opacity);
        if (then) QObject::connect(m_animation.get(), &QPropertyAnimation::finished, std::move(then));
        m_animation->start();
    }

    void hide() { m_window.hide(); }
    bool isVisible() const { return m_window.isVisible(); }
    // The opacity it shows at or is fading to.
    double target() const { return m_target; }

private:
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_content;
    std::unique_ptr<QPropertyAnimation> m_animation;
    double m_target = 0;
};

QtFirstRunWindows::QtFirstRunWindows(QWindow& notch, QQmlEngine& engine, Views views,
                                     const ReduceMotionSetting* reduceMotion, double ratio)
    : m_notch(notch),
      m_engine(engine),
      m_views(std::move(views)),
      m_reduceMotion(reduceMotion),
      m_ratio(std::isfinite(ratio) && ratio > 0 ? ratio : 1.0) {}

QtFirstRunWindows::~QtFirstRunWindows() = default;

bool QtFirstRunWindows::reducesMotion() const { return m_reduceMotion && m_reduceMotion->isOn(); }

void QtFirstRunWindows::showScrim(const ScreenInfo& screen, bool) {
    if (m_locked) {
        m_scrimAfterUnlock = screen;
        return;
    }
    m_scrimScreen = screen;
    if (!m_scrim) m_scrim = std::make_unique<FirstRunScrimWindow>();
    m_scrim->show(screen, m_ratio, desktopComposites());
    notchRaised();
    m_scrim->fade(1, reducesMotion() ? kReducedScrimFade : kScrimFadeIn);
}

void QtFirstRunWindows::hideScrim() {
    m_scrimAfterUnlock.reset();
    if (!m_scrim) return;
    FirstRunScrimWindow* leaving = m_scrim.get();
    m_leaving.push_back(std::move(m_scrim));
    leaving->fade(0, reducesMotion() ? kReducedScrimFade : kScrimFadeOut,
                  [this, leaving, life = std::weak_ptr<char>(m_life)] {
                      if (life.expired()) return;
                      leaving->hide();
                      // Dropped after the animation's own signal has returned.
                      QMetaObject::invokeMethod(
                          QCoreApplication::instance(),
                          [this, leaving, life] {
                              if (life.expired()) return;
                              std::erase_if(m_leaving, [leaving](const auto& s) { return s.get() == leaving; });
                          },
                          Qt::QueuedConnection);
                  });
}

void QtFirstRunWindows::showCaption(const ScreenInfo& screen, double top, bool large, bool takesClicks) {
    if (m_locked) {
        m_captionAfterUnlock = CaptionPlace{screen, top, large, takesClicks};
        return;
    }
    m_captionPlace = CaptionPlace{screen, top, large, takesClicks};
    const double width = large ? kLargeCaptionWidth : kCaptionWidth;
    const double height = large ? kLargeCaptionHeight : kCaptionHeight;
    const Rect frame{screen.frame.x + screen.frame.width / 2 - width / 2, top, width, height};
    if (!m_caption)
        m_caption = std::make_unique<FirstRunOverlay>(m_engine, m_views.caption, QStringLiteral("Nimbril caption"),
                                                      QVariantMap{});
    m_caption->setContentProperty("firstRun", QVariant::fromValue(m_views.firstRun ? m_views.firstRun() : nullptr));
    m_caption->place(frame, m_ratio, takesClicks);
    if (m_caption->isVisible() && m_caption->target() >= 1) return;
    // A caption still fading out (shown again before its fade had got far) turns back; its
    // pending hide goes with the fade it replaces.
    if (!m_caption->isVisible()) m_caption->showFrom(0);
    m_caption->fade(1, reducesMotion() ? kReducedCaptionFade : kCaptionFade);
}

void QtFirstRunWindows::notchRaised() {
    if (m_scrim) stackJustBelow(m_scrim->window(), m_notch);
}

bool QtFirstRunWindows::isCaptionVisible() const {
    return m_captionAfterUnlock.has_value() || (m_caption && m_caption->isVisible());
}

void QtFirstRunWindows::hideCaption() {
    m_captionAfterUnlock.reset();
    if (!m_caption || !m_caption->isVisible()) return;
    FirstRunOverlay* caption = m_caption.get();
    caption->fade(0, reducesMotion() ? kReducedCaptionFade : kCaptionFade,
                  [caption, life = std::weak_ptr<char>(m_life)] {
                      if (!life.expired()) caption->hide();
                  });
}

void QtFirstRunWindows::setSessionLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    if (locked) {
        // Everything goes at once; what was meant to show comes back afresh after the unlock.
        if (m_scrim) m_scrimAfterUnlock = m_scrimScreen;
        m_scrim.reset();
        m_leaving.clear();
        if (m_caption && m_caption->isVisible() && m_caption->target() > 0) m_captionAfterUnlock = m_captionPlace;
        if (m_caption) m_caption->hide();
        return;
    }
    if (const auto scrim = std::exchange(m_scrimAfterUnlock, std::nullopt)) showScrim(*scrim, false);
    if (const auto caption = std::exchange(m_captionAfterUnlock, std::nullopt))
        showCaption(caption->screen, caption->top, caption->large, caption->takesClicks);
}

}  // namespace nimbril
