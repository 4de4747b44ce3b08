#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// "Updated 5m ago" for QML; RelativeTimeText draws it on a minute timeline.
class RelativeTimeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RelativeTime)
    QML_SINGLETON
    Q_PROPERTY(double interval READ interval CONSTANT)

public:
    static RelativeTimeQml* create(QQmlEngine*, QJSEngine*);

    // The seconds between two changes of the text.
    double interval() const;
    Q_INVOKABLE QString text(const QString& prefix, double date, double now) const;
};

}  // namespace nimbril
