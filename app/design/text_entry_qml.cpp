#include "app/design/text_entry_qml.h"

#include <QQmlEngine>

namespace nimbril {

TextEntryQml* TextEntryQml::create(QQmlEngine*, QJSEngine*) {
    static TextEntryQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

}  // namespace nimbril
