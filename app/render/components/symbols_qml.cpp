#include "app/render/components/symbols_qml.h"

#include <QQmlEngine>

#include "app/design/fonts.h"
#include "app/design/symbol_glyphs.h"
#include "app/render/components/symbol_name.h"

namespace nimbril {

SymbolsQml* SymbolsQml::create(QQmlEngine*, QJSEngine*) {
    static SymbolsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString SymbolsQml::fontFamily() const { return QString::fromLatin1(Fonts::kSymbolFamily); }

QString SymbolsQml::glyph(const QString& name) const {
    const auto codePoint = symbolGlyph(name.toStdString());
    if (!codePoint) return {};
    const char32_t text[] = {*codePoint};
    return QString::fromUcs4(text, 1);
}

QString SymbolsQml::outline(const QString& name) const {
    return QString::fromStdString(SymbolName::shared().outline(name.toStdString()));
}

QString SymbolsQml::existing(const QString& name, const QString& fallback) const {
    return QString::fromStdString(SymbolName::shared().existing(name.toStdString(), fallback.toStdString()));
}

}  // namespace nimbril
