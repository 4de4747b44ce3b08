#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The meter layout's rules for its views. Texts that name a reset read the module's clock
// when asked, so they change only when the view draws again.
class MeterViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MeterViews)
    QML_SINGLETON

public:
    static MeterViewsQml* create(QQmlEngine*, QJSEngine*);

    // One entry per meter, in order, for its line: label, caption (undefined for none),
    // value (the percent as a typed value), fraction (kept to 0...1) and tone (headline false).
    Q_INVOKABLE QVariantList lines(const VeskValue& vesk) const;
    // The first meter as the ear and the row's trailing glance show it: hasMeter, value,
    // fraction, tone (headline true), shortLabel (empty unless two or more meters) and dimmed.
    Q_INVOKABLE QVariantMap glance(const VeskValue& vesk) const;
    // Every action of the card, in payload order, for its action bars.
    Q_INVOKABLE QVariantList actions(const VeskValue& vesk) const;
    // The row's detail line; undefined when there is none.
    Q_INVOKABLE QVariant summary(const VeskValue& vesk) const;
    Q_INVOKABLE QString spoken(const VeskValue& vesk) const;
    // A card in attention or failure with a subtitle puts the subtitle where the summary goes.
    Q_INVOKABLE bool isLoud(const VeskValue& vesk) const;
    // The subtitle without code marks for the hero's header; undefined when none or empty.
    Q_INVOKABLE QVariant heroSubtitle(const VeskValue& vesk) const;
};

}  // namespace nimbril
