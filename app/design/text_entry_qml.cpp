#include "app/design/text_entry_qml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>

namespace nimbril {

TextEntryQml* TextEntryQml::create(QQmlEngine*, QJSEngine*) {
    static TextEntryQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

void TextEntryQml::copy(const QString& text) const {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

}  // namespace nimbril
