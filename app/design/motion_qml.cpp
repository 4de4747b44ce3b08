#include "app/design/motion_qml.h"

#include <QPointF>
#include <QQmlEngine>

#include <array>
#include <cmath>
#include <mutex>
#include <utility>

#include "app/design/settling_times.h"

namespace nimbril {

namespace {

// QEasingCurve takes a plain function, so each distinct spring gets a slot of its own: a
// function bound at compile time to its entry in this table.
struct SpringSlot {
    double response = 0;
    double damping = 0;
    double seconds = 0;
};

constexpr std::size_t kSpringSlots = 32;
std::array<SpringSlot, kSpringSlots> springSlots;
std::size_t slotsUsed = 0;
std::mutex slotsMutex;

template <std::size_t Index>
qreal springSlot(qreal progress) {
    const SpringSlot& slot = springSlots[Index];
    if (progress >= 1) return 1;
    if (progress <= 0) return 0;
    return springPosition(progress * slot.seconds, slot.response, slot.damping);
}

template <std::size_t... Index>
constexpr std::array<QEasingCurve::EasingFunction, kSpringSlots> slotFunctions(std::index_sequence<Index...>) {
    return {&springSlot<Index>...};
}

constexpr auto kSlotFunctions = slotFunctions(std::make_index_sequence<kSpringSlots>{});

int milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::lround(std::min(seconds, 60.0) * 1000));
}

QEasingCurve bezier(const CubicBezier& curve) {
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(curve.x1, curve.y1), QPointF(curve.x2, curve.y2), QPointF(1, 1));
    return easing;
}

MotionCurve reducedCurve() { return {milliseconds(Motion::reduced.duration), bezier(kEaseInOut)}; }

}  // namespace

QEasingCurve springEasing(double response, double damping) {
    const std::lock_guard lock(slotsMutex);
    for (std::size_t i = 0; i < slotsUsed; ++i) {
        if (springSlots[i].response == response && springSlots[i].damping == damping) {
            QEasingCurve easing;
            easing.setCustomType(kSlotFunctions[i]);
            return easing;
        }
    }
    if (slotsUsed == kSpringSlots) return QEasingCurve(QEasingCurve::OutCubic);
    springSlots[slotsUsed] = {response, damping, SettlingTimes::shared().of(response, damping)};
    QEasingCurve easing;
    easing.setCustomType(kSlotFunctions[slotsUsed]);
    ++slotsUsed;
    return easing;
}

MotionQml* MotionQml::create(QQmlEngine*, QJSEngine*) { return scheme(false, false); }

MotionQml* MotionQml::scheme(bool reduceMotion, bool staticRender) {
    static MotionQml normal(Scheme::Normal), reduced(Scheme::Reduced), still(Scheme::Static);
    static const bool owned = [] {
        for (MotionQml* each : {&normal, &reduced, &still}) {
            QQmlEngine::setObjectOwnership(each, QQmlEngine::CppOwnership);
        }
        return true;
    }();
    Q_UNUSED(owned);
    if (staticRender) return &still;
    return reduceMotion ? &reduced : &normal;
}

MotionCurve MotionQml::curve(const MotionToken& token) const {
    switch (token.kind) {
        case MotionCurveKind::Spring:
            return spring(token.response, token.damping);
        case MotionCurveKind::EaseInOut:
            return easeInOut(token.duration);
        case MotionCurveKind::EaseOut:
            return easeOut(token.duration);
    }
    return reducedCurve();
}

MotionCurve MotionQml::spring(double response, double damping) const {
    if (m_scheme == Scheme::Static) return {0, springEasing(response, damping)};
    if (m_scheme == Scheme::Reduced) return reducedCurve();
    return {milliseconds(SettlingTimes::shared().of(response, damping)), springEasing(response, damping)};
}

MotionCurve MotionQml::easeOut(double seconds) const {
    if (m_scheme == Scheme::Static) return {0, bezier(kEaseOut)};
    if (m_scheme == Scheme::Reduced) return reducedCurve();
    return {milliseconds(seconds), bezier(kEaseOut)};
}

MotionCurve MotionQml::easeInOut(double seconds) const {
    if (m_scheme == Scheme::Static) return {0, bezier(kEaseInOut)};
    if (m_scheme == Scheme::Reduced) return reducedCurve();
    return {milliseconds(seconds), bezier(kEaseInOut)};
}

}  // namespace nimbril
