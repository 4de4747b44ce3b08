#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The tile's decisions for QML: its form, header candidates, value and detail texts and its
// round button.
class TilesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tiles)
    QML_SINGLETON
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double buttonReserve READ buttonReserve CONSTANT)

public:
    static TilesQml* create(QQmlEngine*, QJSEngine*);

    double height() const;
    double headerHeight() const;
    double buttonReserve() const;

    // {isActionOnly, isSetup, invitesStart, isSwitch, showsButton, switchOn, valueColor
    // ("primary", "secondary", "tertiary"), body ("media", "meter", "note", "standard"),
    // subtitle, title, stat (a typedValue, for stat cards) with showsTrend, trend and upIsGood,
    // meterValue (a typedValue, for meter cards), pipeline {stages, hidden} (for progress cards
    // with stages), media {title, artist, artwork}}
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    // [{text, icon}] in the order they are tried.
    Q_INVOKABLE QVariantList headerCandidates(const VeskValue& vesk) const;
    // The value line's text, or undefined for a value drawn by its own widget.
    Q_INVOKABLE QVariant valueText(const VeskValue& vesk) const;
    // The detail line's candidates; empty when there is no detail.
    Q_INVOKABLE QStringList detailCandidates(const VeskValue& vesk) const;
    // The round button's veskAction, or undefined.
    Q_INVOKABLE QVariant action(const VeskValue& vesk, const QString& preferring) const;
};

}  // namespace nimbril
