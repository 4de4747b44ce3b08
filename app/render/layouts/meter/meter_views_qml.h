#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The first meter as the ear and the row's trailing glance show it: whether the card has one,
// its percent as a typed value, its fraction (kept to 0...1) and headline tone, its short label
// (empty unless the card has two or more meters), and whether the card is dimmed.
class MeterGlanceValue {
    Q_GADGET
    QML_VALUE_TYPE(meterGlance)
    Q_PROPERTY(bool hasMeter MEMBER hasMeter CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    // A Tone value.
    Q_PROPERTY(int tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString shortLabel MEMBER shortLabel CONSTANT)

public:
    bool hasMeter = false;
    bool dimmed = false;
    TypedValueQml value;
    double fraction = 0;
    int tone = 0;
    QString shortLabel;

    friend bool operator==(const MeterGlanceValue&, const MeterGlanceValue&) = default;
};

// One meter's line: its label, its caption (undefined for none), its percent as a typed value,
// its fraction (kept to 0...1) and its tone (a Tone value, not the headline's).
class MeterLineValue {
    Q_GADGET
    QML_VALUE_TYPE(meterLine)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant caption MEMBER caption CONSTANT)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(int tone MEMBER tone CONSTANT)

public:
    QString label;
    QVariant caption;
    TypedValueQml value;
    double fraction = 0;
    int tone = 0;

    friend bool operator==(const MeterLineValue&, const MeterLineValue&) = default;
};

// The meter layout's rules for its views. Texts that name a reset read the module's clock
// when asked, so they change only when the view draws again.
class MeterViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MeterViews)
    QML_SINGLETON

public:
    static MeterViewsQml* create(QQmlEngine*, QJSEngine*);

    // One `meterLine` per meter, in order.
    Q_INVOKABLE QVariantList lines(const VeskValue& vesk) const;
    Q_INVOKABLE MeterGlanceValue glance(const VeskValue& vesk) const;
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
