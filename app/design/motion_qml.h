#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/design/motion.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// One animation as a QML animation takes it:
// NumberAnimation { duration: curve.duration; easing: curve.easing }.
class MotionCurve {
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QEasingCurve easing MEMBER easing CONSTANT)

public:
    int duration = 0;  // milliseconds
    QEasingCurve easing;

    friend bool operator==(const MotionCurve& a, const MotionCurve& b) {
        return a.duration == b.duration && a.easing == b.easing;
    }
};

// Motion in QML: the animation tokens. A spring becomes a curve that follows the damped
// oscillator exactly and runs until it has settled. Three schemes exist: the normal one
// (the Motion singleton), the reduced one, in which every animation is Motion.reduced, and
// the static one of offline renders, in which every duration is 0. Views take the scheme of
// their place from ViewEnvironment.motion.
class MotionQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(MotionCurve expand READ expand CONSTANT)
    Q_PROPERTY(MotionCurve collapse READ collapse CONSTANT)
    Q_PROPERTY(MotionCurve peek READ peek CONSTANT)
    Q_PROPERTY(MotionCurve number READ number CONSTANT)
    Q_PROPERTY(MotionCurve row READ row CONSTANT)
    Q_PROPERTY(MotionCurve stateChange READ stateChange CONSTANT)
    Q_PROPERTY(MotionCurve hover READ hover CONSTANT)
    Q_PROPERTY(MotionCurve press READ press CONSTANT)
    Q_PROPERTY(MotionCurve resize READ resize CONSTANT)
    Q_PROPERTY(MotionCurve reduced READ reduced CONSTANT)
    Q_PROPERTY(bool isReduced READ isReduced CONSTANT)
    Q_PROPERTY(bool isStatic READ isStatic CONSTANT)

public:
    enum class Scheme { Normal, Reduced, Static };

    static MotionQml* create(QQmlEngine*, QJSEngine*);
    // The scheme for a place: static wins over reduced.
    static MotionQml* scheme(bool reduceMotion, bool staticRender);

    MotionCurve expand() const { return curve(Motion::expand); }
    MotionCurve collapse() const { return curve(Motion::collapse); }
    MotionCurve peek() const { return curve(Motion::peek); }
    MotionCurve number() const { return curve(Motion::number); }
    MotionCurve row() const { return curve(Motion::row); }
    MotionCurve stateChange() const { return curve(Motion::stateChange); }
    MotionCurve hover() const { return curve(Motion::hover); }
    MotionCurve press() const { return curve(Motion::press); }
    MotionCurve resize() const { return curve(Motion::resize); }
    MotionCurve reduced() const { return curve(Motion::reduced); }
    bool isReduced() const { return m_scheme == Scheme::Reduced; }
    bool isStatic() const { return m_scheme == Scheme::Static; }

    // Animations that effects name outside the tokens, under this scheme.
    Q_INVOKABLE MotionCurve spring(double response, double damping) const;
    Q_INVOKABLE MotionCurve easeOut(double seconds) const;
    Q_INVOKABLE MotionCurve easeInOut(double seconds) const;

    MotionCurve curve(const MotionToken& token) const;

private:
    explicit MotionQml(Scheme scheme) : m_scheme(scheme) {}

    Scheme m_scheme;
};

// A curve that follows the spring's position over its settling time; exact for up to 32
// distinct springs a process uses, a smooth ease-out beyond that.
QEasingCurve springEasing(double response, double damping);

}  // namespace nimbril
