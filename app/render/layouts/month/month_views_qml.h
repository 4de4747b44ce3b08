#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A month card's notice in place of its agenda: its text, its detail (when it has one) and its
// actions as veskAction values.
class MonthNoticeValue {
    Q_GADGET
    QML_VALUE_TYPE(monthNotice)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool hasDetail MEMBER hasDetail CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QVariantList actions MEMBER actions CONSTANT)

public:
    QString text;
    bool hasDetail = false;
    QString detail;
    QVariantList actions;

    friend bool operator==(const MonthNoticeValue&, const MonthNoticeValue&) = default;
};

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
    // The card's notice; empty for none.
    Q_INVOKABLE MonthNoticeValue notice(const VeskValue& vesk) const;

    // The action a step button or a day pick sends: the id, an empty label, nothing else.
    Q_INVOKABLE ActionValue action(const QString& id) const;
    Q_INVOKABLE ActionValue calendarAction() const;
    // Opens an event's meeting link when it is a web link.
    Q_INVOKABLE void join(const QString& url) const;
};

}  // namespace nimbril
