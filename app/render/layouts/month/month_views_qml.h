#pragma once

#include <QColor>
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

// A day cell of the month grid: its key, its number, whether it is in the shown month, today,
// the selected day and has events, and its spoken name.
class MonthDayValue {
    Q_GADGET
    QML_VALUE_TYPE(monthDay)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(bool inMonth MEMBER inMonth CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)
    Q_PROPERTY(bool hasEvents MEMBER hasEvents CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    QString key;
    QString number;
    bool inMonth = false;
    bool isToday = false;
    bool isSelected = false;
    bool hasEvents = false;
    QString spoken;

    friend bool operator==(const MonthDayValue&, const MonthDayValue&) = default;
};

// A day of the week strip: its key, its weekday's letter, whether it is today and has events.
class MonthStripDayValue {
    Q_GADGET
    QML_VALUE_TYPE(monthStripDay)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(bool hasEvents MEMBER hasEvents CONSTANT)

public:
    QString key;
    QString letter;
    bool isToday = false;
    bool hasEvents = false;

    friend bool operator==(const MonthStripDayValue&, const MonthStripDayValue&) = default;
};

// An event of the day's agenda: its id, title, time and colour, its meeting link (empty for
// none) and the "event:" action that opens it.
class MonthEventValue {
    Q_GADGET
    QML_VALUE_TYPE(monthEvent)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString join MEMBER join CONSTANT)
    Q_PROPERTY(nimbril::ActionValue action MEMBER action CONSTANT)

public:
    QString id;
    QString title;
    QString time;
    QColor color;
    QString join;
    ActionValue action;

    friend bool operator==(const MonthEventValue&, const MonthEventValue&) = default;
};

// The month layout's rules for its views, in the person's calendar. `next` picks the month
// after the card's (the second grid of a dates-only card) in place of the card's own.
class MonthViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonthViews)
    QML_SINGLETON

public:
    // What the trailing part shows beside the grid: the card's notice, the selected day's agenda,
    // or the following month (a dates-only card).
    enum Trailing { Notice, Agenda, Following };
    Q_ENUM(Trailing)

    static MonthViewsQml* create(QQmlEngine*, QJSEngine*);

    // Whether the month after the card's can be made.
    Q_INVOKABLE bool hasFollowing(const VeskValue& vesk) const;
    Q_INVOKABLE QString monthTitle(const VeskValue& vesk, bool next) const;
    Q_INVOKABLE bool showsTodayButton(const VeskValue& vesk) const;
    Q_INVOKABLE QStringList weekdays(const VeskValue& vesk) const;
    // Rows of `monthDay` cells.
    Q_INVOKABLE QVariantList grid(const VeskValue& vesk, bool next) const;
    // The week strip's `monthStripDay` values.
    Q_INVOKABLE QVariantList thisWeek(const VeskValue& vesk) const;
    Q_INVOKABLE QString glance(const VeskValue& vesk) const;

    Q_INVOKABLE Trailing trailing(const VeskValue& vesk) const;
    Q_INVOKABLE QString dayTitle(const VeskValue& vesk) const;
    // The first `limit` events as `monthEvent` values (a negative limit shows all).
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
