#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The month layout's rules for its views, in the person's calendar. `next` picks the month
// after the card's (the second grid of a dates-only card) in place of the card's own.
class MonthViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonthViews)
    QML_SINGLETON

public:
    static MonthViewsQml* create(QQmlEngine*, QJSEngine*);

    // Whether the month after the card's can be made.
    Q_INVOKABLE bool hasFollowing(const VeskValue& vesk) const;
    Q_INVOKABLE QString monthTitle(const VeskValue& vesk, bool next) const;
    Q_INVOKABLE bool showsTodayButton(const VeskValue& vesk) const;
    Q_INVOKABLE QStringList weekdays(const VeskValue& vesk) const;
    // Rows of day cells: key, number, inMonth, isToday, isSelected, hasEvents, spoken.
    Q_INVOKABLE QVariantList grid(const VeskValue& vesk, bool next) const;
    // The week strip: key, letter, isToday, hasEvents.
    Q_INVOKABLE QVariantList thisWeek(const VeskValue& vesk) const;
    Q_INVOKABLE QString glance(const VeskValue& vesk) const;

    // What the trailing part shows: "notice", "agenda" or "following" (a dates-only card).
    Q_INVOKABLE QString trailing(const VeskValue& vesk) const;
    Q_INVOKABLE QString dayTitle(const VeskValue& vesk) const;
    // The first `limit` events (a negative limit shows all): id, title, time, color, join
    // (empty for none), action (its "event:" action).
    Q_INVOKABLE QVariantList events(const VeskValue& vesk, int limit) const;
    // How many events the more link stands for; 0 for no link.
    Q_INVOKABLE int moreCount(const VeskValue& vesk, int limit) const;
    Q_INVOKABLE QString moreText(const VeskValue& vesk, int count) const;
    Q_INVOKABLE bool isCalendarCard(const VeskValue& vesk) const;
    // text, detail (undefined for none) and actions of the card's notice.
    Q_INVOKABLE QVariantMap notice(const VeskValue& vesk) const;

    // The action a step button or a day pick sends: the id, an empty label, nothing else.
    Q_INVOKABLE ActionValue action(const QString& id) const;
    Q_INVOKABLE ActionValue calendarAction() const;
    // Opens an event's meeting link when it is a web link.
    Q_INVOKABLE void join(const QString& url) const;
};

}  // namespace nimbril
