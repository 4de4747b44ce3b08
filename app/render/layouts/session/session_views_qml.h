#pragma once

#include <QObject>
#include <QString>
#include <QColor>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class SessionLookValue;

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
    // What the hero shows under its header: the stopwatch's clock frame, the question asked,
    // the running clock with the activity, or a dimmed card's activity.
    enum Block { Stopwatch, Question, Live, Dimmed };
    Q_ENUM(Block)

    static SessionViewsQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card that is not a session.
    Q_INVOKABLE SessionLookValue look(const VeskValue& vesk) const;
    Q_INVOKABLE QString elapsed(const VeskValue& vesk, int cadence, int style, double now) const;
    // The seconds between two changes of the elapsed text.
    Q_INVOKABLE double interval(const VeskValue& vesk, int cadence) const;
    Q_INVOKABLE QString spokenLabel(const VeskValue& vesk, double now) const;
    Q_INVOKABLE bool hasCode(const QString& text) const;
};

// A session card as its views draw it. `agent` and `subtitle` are undefined when the card has
// none; `glanceColor` is the glance's text colour; `facts` are the stopwatch's.
class SessionLookValue {
    Q_GADGET
    QML_VALUE_TYPE(sessionLook)
    // A VeskState value.
    Q_PROPERTY(int state MEMBER state CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(bool paused MEMBER paused CONSTANT)
    Q_PROPERTY(QColor glanceColor MEMBER glanceColor CONSTANT)
    Q_PROPERTY(QString rowTitle MEMBER rowTitle CONSTANT)
    Q_PROPERTY(QString heroTitle MEMBER heroTitle CONSTANT)
    Q_PROPERTY(QVariant agent MEMBER agent CONSTANT)
    Q_PROPERTY(QVariant subtitle MEMBER subtitle CONSTANT)
    // A SessionViewsQml::Block value.
    Q_PROPERTY(int block READ blockValue CONSTANT)
    Q_PROPERTY(QStringList facts MEMBER facts CONSTANT)
    Q_PROPERTY(double startedAt MEMBER startedAt CONSTANT)
    Q_PROPERTY(bool ended MEMBER ended CONSTANT)

public:
    int blockValue() const { return block; }

    int state = 0;
    bool dimmed = false;
    bool paused = false;
    QColor glanceColor;
    QString rowTitle;
    QString heroTitle;
    QVariant agent;
    QVariant subtitle;
    SessionViewsQml::Block block = SessionViewsQml::Live;
    QStringList facts;
    double startedAt = 0;
    bool ended = false;

    friend bool operator==(const SessionLookValue&, const SessionLookValue&) = default;
};

}  // namespace nimbril
