#include "app/notch/qt_hint_windows.h"

#include "app/platform/accessibility/reduce_motion_setting.h"
#include "app/platform/log.h"
#include "app/platform/x11/overlay_window.h"
#include "app/platform/x11/rounded_region.h"
#include "app/platform/x11/shape_writer.h"
#include "app/platform/x11/x11_shape_surface.h"
#include "app/platform/x11/x11_stacking.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.notch";
constexpr double kRadiusWithDetail = 14;
constexpr double kRadiusAlone = 16;

int pixels(double points, double ratio) { return static_cast<int>(std::lround(points * ratio)); }

std::unique_ptr<QQuickItem> makeLabel(QQmlEngine& engine, const QUrl& view, const HintLabel& label) {
    QQmlComponent component(&engine, view);
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("text"), QString::fromStdString(label.text)},
         {QStringLiteral("detail"), QString::fromStdString(label.detail.value_or(std::string()))}});
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        logError(kLogCategory, "The hint's view did not load: " + component.errorString().toStdString());
        delete made;
        return nullptr;
    }
    return std::unique_ptr<QQuickItem>(item);
}

class QtHintWindow final : public HintWindow {
public:
    QtHintWindow(std::unique_ptr<QQuickItem> label, const Rect& frame, double ratio, double radius, bool fadeIn)
        : m_label(std::move(label)) {
        makeOverlayWindow(
            m_window,
            {pixels(frame.x, ratio), pixels(frame.y, ratio), pixels(frame.width, ratio), pixels(frame.height, ratio)},
            false);
        m_window.setFlag(Qt::WindowTransparentForInput, true);
        m_window.setTitle(QStringLiteral("Nimbril hint"));
        m_window.create();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            X11ShapeSurface surface(m_window);
            ShapeWriter shapes(surface);
            shapes.setBounding(
                roundedRectRegion({0, 0, pixels(frame.width, ratio), pixels(frame.height, ratio)}, radius * ratio));
            // Every click passes through to what lies below.
            shapes.setInput({});
        }
        if (m_label) {
            m_label->setParentItem(m_window.contentItem());
            m_label->setSize({frame.width, frame.height});
        }
        m_window.setOpacity(fadeIn ? 0.0 : 1.0);
        showOverlayWindow(m_window);
        if (fadeIn) animateTo(1.0, kFadeInMilliseconds);
    }

    void fadeOut(double seconds) override {
        const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000, 0.0, 5000.0) : 0.0;
        animateTo(0.0, static_cast<int>(milliseconds));
    }

    void orderOut() override { m_window.hide(); }

    QQuickWindow& window() { return m_window; }
    QQuickItem* label() const { return m_label.get(); }

private:
    static constexpr int kFadeInMilliseconds = 200;

    void animateTo(double opacity, int milliseconds) {
        m_animation = std::make_unique<QPropertyAnimation>(&m_window, "opacity");
        m_animation->setDuration(milliseconds);
        m_animation->setEndValue(opacity);
        m_animation->start();
    }

    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_label;
    std::unique_ptr<QPropertyAnimation> m_animation;
};

}  // namespace

QtHintWindows::QtHintWindows(QQmlEngine& engine, QUrl view, const ReduceMotionSetting* reduceMotion, double ratio)
    : m_engine(engine),
      m_view(std::move(view)),
      m_reduceMotion(reduceMotion),
      m_ratio(std::isfinite(ratio) && ratio > 0 ? ratio : 1.0) {}

Size QtHintWindows::fittingSize(const HintLabel& label) const {
    const auto item = makeLabel(m_engine, m_view, label);
    if (!item) return {};
    return {item->implicitWidth(), item->implicitHeight()};
}

std::unique_ptr<HintWindow> QtHintWindows::show(const HintLabel& label, const Rect& frame, bool fadeIn) {
    // Behind a screen locker nobody reads it; once the locker goes it would be out of date.
    if (screenIsCovered()) {
        m_shown = nullptr;
        return nullptr;
    }
    const double radius = label.detail ? kRadiusWithDetail : kRadiusAlone;
    auto window = std::make_unique<QtHintWindow>(makeLabel(m_engine, m_view, label), frame, m_ratio, radius, fadeIn);
    m_shown = window->label();
    return window;
}

bool QtHintWindows::reducesMotion() const { return m_reduceMotion && m_reduceMotion->isOn(); }

void QtHintWindows::announce(const std::string& text) {
    // Assistive technologies read the alert's name: the hint's words.
    QQuickItem* label = m_shown.data();
    if (!label) return;
    label->setProperty("announcement", QString::fromStdString(text));
    QAccessibleEvent event(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

}  // namespace nimbril
