#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// Symbol names in QML: the icon-font text that draws a name, and the two cached questions of
// SymbolName. SymbolImage draws with it.
class SymbolsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    static SymbolsQml* create(QQmlEngine*, QJSEngine*);

    QString fontFamily() const;
    // The glyph drawing `name`, as text in the symbol font; empty for a name that is not listed.
    Q_INVOKABLE QString glyph(const QString& name) const;
    Q_INVOKABLE QString outline(const QString& name) const;
    Q_INVOKABLE QString existing(const QString& name, const QString& fallback) const;
};

}  // namespace nimbril
