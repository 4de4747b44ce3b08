#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/design/motion_qml.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The notch shape's outline in one presentation: its corner radii and sideways shift.
class NotchOutlineValue {
    Q_GADGET
    QML_VALUE_TYPE(notchOutline)
    Q_PROPERTY(double topRadius MEMBER topRadius CONSTANT)
    Q_PROPERTY(double bottomRadius MEMBER bottomRadius CONSTANT)
    Q_PROPERTY(double shift MEMBER shift CONSTANT)

public:
    double topRadius = 0;
    double bottomRadius = 0;
    double shift = 0;

    friend bool operator==(const NotchOutlineValue&, const NotchOutlineValue&) = default;
};

// The notch shape's radii, sideways shift and animation per presentation, for QML.
class NotchOutlineQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchOutlines)
    QML_SINGLETON

public:
    static NotchOutlineQml* create(QQmlEngine*, QJSEngine*);

    // For a presentation by name ("compact", "peek", ...).
    Q_INVOKABLE NotchOutlineValue outline(const QString& presentation, bool hasPhysicalNotch, double leftEar,
                                          double rightEar, bool firstRunWaking) const;
    Q_INVOKABLE MotionCurve motion(const QString& presentation, bool reduceMotion) const;
    // How strongly the onboarding's glow shows around the shape.
    Q_INVOKABLE double glowIntensity(bool firstRunWaking) const;
};

}  // namespace nimbril
