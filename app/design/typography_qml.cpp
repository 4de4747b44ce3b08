#include "app/design/typography_qml.h"

#include <QQmlEngine>

namespace nimbril {

TypographyQml* TypographyQml::create(QQmlEngine*, QJSEngine*) {
    static TypographyQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

}  // namespace nimbril
