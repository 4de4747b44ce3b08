#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The waking egg's rocking for QML: its angle at a moment of the wall clock, and its rest.
class EggMotionQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EggMotion)
    QML_SINGLETON
    Q_PROPERTY(double restingDegrees READ restingDegrees CONSTANT)

public:
    using QObject::QObject;
    double restingDegrees() const;
    Q_INVOKABLE double degrees(double seconds) const;
};

}  // namespace nimbril
