#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The rules of the progress views for QML: each view reads one look of the card and the live
// texts of its timelines.
class ProgressViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressViews)
    QML_SINGLETON

public:
    static ProgressViewsQml* create(QQmlEngine*, QJSEngine*);

    // {state, dimmed, hasPipeline, stages, hidden, fraction (undefined when open), trailing,
    //  heroValue, description, keepsDetailWhenCrowded, startedAt, eta (undefined when not shown)};
    // empty for a card that is not a progress card.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    Q_INVOKABLE QString spokenLabel(const VeskValue& vesk, double now) const;
    Q_INVOKABLE QString remaining(double eta, double now) const;
    Q_INVOKABLE QString elapsed(double startedAt, double now) const;
};

}  // namespace nimbril
