#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The score layout's decisions for QML: one look per card and form, laid out by the views.
// Sides travel as {name, score, glanceCode, rowCode, opacity, showsActiveDot}, only the first
// two; an absent text is undefined.
class ScoreViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScoreViews)
    QML_SINGLETON

public:
    static ScoreViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero: {state, dimmed, detail, detailLineLimit, updatedAt,
    // showsActionsInTrailing, actions, attentionActions, sides, sideCount, metaLine, event
    // (undefined when dimmed), scoreColor, time, spoken}.
    Q_INVOKABLE QVariantMap expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density) const;
    // The glance and the row trailing: {state, dimmed, sides, sideCount, time, title}.
    Q_INVOKABLE QVariantMap glance(const VeskValue& vesk) const;
    // "numeric" (digits roll) or "opacity" (cross-fade).
    Q_INVOKABLE QString transition(const QString& score, bool reduceMotion) const;
};

}  // namespace nimbril
