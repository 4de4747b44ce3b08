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

// The checklist layout's rules for its QML views: the checklist as shown, the glance, the
// counts and the texts.
class ChecklistViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChecklistViews)
    QML_SINGLETON

public:
    static ChecklistViewsQml* create(QQmlEngine*, QJSEngine*);

    // {items, hasItems, allDone, openCount (text), next (item or undefined), addable, editable,
    // placeholder ("Add an item" when none), restLine}
    Q_INVOKABLE QVariantMap shown(const VeskValue& vesk) const;
    // "allDone", "nextTitle", "nextTitleWithCircle" or "openCount", for a chip style (a
    // ChipStyle value) or -1 for none.
    Q_INVOKABLE QString glanceKind(const VeskValue& vesk, int chipStyle) const;
    Q_INVOKABLE QString shortTitle(const QString& title) const;
    Q_INVOKABLE QString footerCount(int done, int total) const;
    Q_INVOKABLE QString spokenLine(const QVariantMap& item) const;
    Q_INVOKABLE QString spokenRemove(const QString& title) const;
    // The text of the add row without white space and line breaks at its ends.
    Q_INVOKABLE QString trimmed(const QString& text) const;
};

}  // namespace nimbril
