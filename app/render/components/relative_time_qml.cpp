#include "app/render/components/relative_time_qml.h"

#include <QQmlEngine>

#include "app/render/components/relative_time.h"

namespace nimbril {

RelativeTimeQml* RelativeTimeQml::create(QQmlEngine*, QJSEngine*) {
    static RelativeTimeQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

double RelativeTimeQml::interval() const { return nimbril::interval(TimeCadence::Minute); }

QString RelativeTimeQml::text(const QString& prefix, double date, double now) const {
    return QString::fromStdString(relativeTimeText(prefix.toStdString(), date, now));
}

}  // namespace nimbril
