#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The stat layout's decisions for QML: one look per card and form, laid out by the views.
// An absent text is undefined; colours are colours; `value` is a typedValue.
class StatViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StatViews)
    QML_SINGLETON

public:
    static StatViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero: {state, dimmed, value, valueColor, detail, detailLineLimit, updatedAt,
    // showsActionsInTrailing, actions, attentionActions, header ("none", "naming", "subtitle"),
    // subtitle, showsValueLine, footer ("none", "updated", "change", "subtitle"), changeText,
    // changeColor, trend, upIsGood, series, showsSparkline, sparklineColor, spoken}.
    Q_INVOKABLE QVariantMap expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                     bool namesItself) const;
    // {value, valueColor, showsArrow, trend, upIsGood, showsMark, state}: the glance beside the
    // closed notch, or (`row` true) the trailing value of the panel row.
    Q_INVOKABLE QVariantMap trailing(const VeskValue& vesk, bool row) const;
};

}  // namespace nimbril
