#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The rules of the session views for QML: one look of the card, and the elapsed text at a
// cadence (Minute or Second) and style (Compact or Regular) for the moment of a timeline.
class SessionViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SessionViews)
    QML_SINGLETON

public:
    enum Cadence { Minute, Second };
    Q_ENUM(Cadence)
    enum Style { Compact, Regular };
    Q_ENUM(Style)

    static SessionViewsQml* create(QQmlEngine*, QJSEngine*);

    // {state, dimmed, paused, glanceColor, rowTitle, heroTitle, agent, subtitle, subtitleHasCode,
    //  block ("stopwatch", "question", "live", "dimmed"), facts, startedAt, ended}; empty for a
    // card that is not a session.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    Q_INVOKABLE QString elapsed(const VeskValue& vesk, int cadence, int style, double now) const;
    // The seconds between two changes of the elapsed text.
    Q_INVOKABLE double interval(const VeskValue& vesk, int cadence) const;
    Q_INVOKABLE QString spokenLabel(const VeskValue& vesk, double now) const;
    Q_INVOKABLE bool hasCode(const QString& text) const;
};

}  // namespace nimbril
