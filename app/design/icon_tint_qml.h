#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// IconTint in QML: the two colours of a named tint ("blue", "gray", ...).
class IconTintQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(IconTint)
    QML_SINGLETON

public:
    static IconTintQml* create(QQmlEngine*, QJSEngine*);

    // The colour for symbols and text, or undefined for a word that names no tint.
    Q_INVOKABLE QVariant color(const QString& tint) const;
    // The deeper colour for backgrounds, or undefined.
    Q_INVOKABLE QVariant fill(const QString& tint) const;
};

}  // namespace nimbril
