#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The clips layout's decisions for QML. A clip comes as {id, kind ("text", "link", "image",
// "files"), preview, app ("" when none), copiedAt, thumbnail (a data URL or ""), file (a file
// URL or ""), hasTool, toolTitle, isPrivate, symbol, middleElide, copy, tool, remove (the
// row's three presses as veskAction values)}.
class ClipsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Clips)
    QML_SINGLETON

public:
    static ClipsQml* create(QQmlEngine*, QJSEngine*);

    // {count, countText (grouped for the locale), caption, pastes, emptyLine, cardClips (the first
    // three), more (count − 3, at least 0), shown (the clips matching `filter`), filterButton,
    // noMatch, heroActions, rowTool (the first "tool:" button, or undefined), first (the first
    // clip, or undefined)}; an empty map for a card of another layout.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk, const QString& filter) const;
    // How many clips the filter keeps.
    Q_INVOKABLE int matchCount(const VeskValue& vesk, const QString& filter) const;
    Q_INVOKABLE bool showsFilterField(bool isOpenCard, int count, const QString& typed) const;
    Q_INVOKABLE double feedbackSeconds() const;
};

}  // namespace nimbril
