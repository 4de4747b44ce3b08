#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/design/motion_qml.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The notch shape's radii, sideways shift and animation per presentation, for QML.
class NotchOutlineQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchOutlines)
    QML_SINGLETON

public:
    static NotchOutlineQml* create(QQmlEngine*, QJSEngine*);

    // {topRadius, bottomRadius, shift} for a presentation by name ("compact", "peek", ...).
    Q_INVOKABLE QVariantMap outline(const QString& presentation, bool hasPhysicalNotch, double leftEar, double rightEar,
                                    bool firstRunWaking) const;
    Q_INVOKABLE MotionCurve motion(const QString& presentation, bool reduceMotion) const;
    // How strongly the onboarding's glow shows around the shape.
    Q_INVOKABLE double glowIntensity(bool firstRunWaking) const;
};

}  // namespace nimbril
