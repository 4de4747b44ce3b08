#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A progress card as its views draw it. `stages` are stage values and `hidden` counts those
// left out; `fraction` is undefined for open-ended work, `trailing`, `heroValue`, `description`
// and `startedAt` undefined when the card has none, and `eta` when it is not shown.
class ProgressLookValue {
    Q_GADGET
    QML_VALUE_TYPE(progressLook)
    // A VeskState value.
    Q_PROPERTY(int state MEMBER state CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(bool hasPipeline MEMBER hasPipeline CONSTANT)
    Q_PROPERTY(QVariantList stages MEMBER stages CONSTANT)
    Q_PROPERTY(int hidden MEMBER hidden CONSTANT)
    Q_PROPERTY(QVariant fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QVariant trailing MEMBER trailing CONSTANT)
    Q_PROPERTY(QVariant heroValue MEMBER heroValue CONSTANT)
    Q_PROPERTY(QVariant description MEMBER description CONSTANT)
    Q_PROPERTY(bool keepsDetailWhenCrowded MEMBER keepsDetailWhenCrowded CONSTANT)
    Q_PROPERTY(QVariant startedAt MEMBER startedAt CONSTANT)
    Q_PROPERTY(QVariant eta MEMBER eta CONSTANT)

public:
    int state = 0;
    bool dimmed = false;
    bool hasPipeline = false;
    QVariantList stages;
    int hidden = 0;
    QVariant fraction;
    QVariant trailing;
    QVariant heroValue;
    QVariant description;
    bool keepsDetailWhenCrowded = false;
    QVariant startedAt;
    QVariant eta;

    friend bool operator==(const ProgressLookValue&, const ProgressLookValue&) = default;
};

// The rules of the progress views for QML: each view reads one look of the card and the live
// texts of its timelines.
class ProgressViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressViews)
    QML_SINGLETON

public:
    static ProgressViewsQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card that is not a progress card.
    Q_INVOKABLE ProgressLookValue look(const VeskValue& vesk) const;
    Q_INVOKABLE QString spokenLabel(const VeskValue& vesk, double now) const;
    Q_INVOKABLE QString remaining(double eta, double now) const;
    Q_INVOKABLE QString elapsed(double startedAt, double now) const;
};

}  // namespace nimbril
