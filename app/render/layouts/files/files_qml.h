#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The files layout's decisions for QML. A file comes as {url, path, name, size ("" when it
// has none)}.
class FilesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Files)
    QML_SINGLETON

public:
    static FilesQml* create(QQmlEngine*, QJSEngine*);

    // {count, countText, urls (every file), emptyLine, summary, more (count − 3, at least 0),
    // overflow ("" below 41 files), hasAirDrop, actions, cardRows, heroRows, tileFiles, plus
    // ("" below 6 files), stack [{url, degrees, offset}], stackWidth, stackTooltip}; an empty
    // map for a card of another layout. The summary reads the files' sizes now.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    // The row presses and the report of a drag-out.
    Q_INVOKABLE QVariant airDropAction(const QString& path) const;
    Q_INVOKABLE QVariant removeAction(const QString& path) const;
    Q_INVOKABLE QVariant deliveredAction() const;
    Q_INVOKABLE QString deliveredText(const QStringList& paths) const;
    // The symbol that stands for a file while it has no preview, and whether it can have one.
    Q_INVOKABLE QString symbolFor(const QString& url) const;
    Q_INVOKABLE bool isPicture(const QString& url) const;
};

}  // namespace nimbril
