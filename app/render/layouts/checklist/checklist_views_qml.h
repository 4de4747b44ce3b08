#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"
#include "app/render/layouts/checklist/checklist_texts.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A checklist as its views show it while its presses are in flight: whether it has items and
// all are done, the count of those left, the next item's title (when there is one), whether
// items can be added and with what placeholder, and the line under the card's rows.
class ChecklistShownValue {
    Q_GADGET
    QML_VALUE_TYPE(checklistShown)
    Q_PROPERTY(bool hasItems MEMBER hasItems CONSTANT)
    Q_PROPERTY(bool allDone MEMBER allDone CONSTANT)
    Q_PROPERTY(QString openCount MEMBER openCount CONSTANT)
    Q_PROPERTY(bool hasNext MEMBER hasNext CONSTANT)
    Q_PROPERTY(QString nextTitle MEMBER nextTitle CONSTANT)
    Q_PROPERTY(bool addable MEMBER addable CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString restLine MEMBER restLine CONSTANT)

public:
    bool hasItems = false;
    bool allDone = false;
    QString openCount;
    bool hasNext = false;
    QString nextTitle;
    bool addable = false;
    // "Add an item" when the card names none.
    QString placeholder;
    QString restLine;

    friend bool operator==(const ChecklistShownValue&, const ChecklistShownValue&) = default;
};

// The checklist layout's rules for its QML views: the checklist as shown, the glance, the
// counts and the texts.
class ChecklistViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChecklistViews)
    QML_SINGLETON

public:
    // ChecklistTexts::GlanceKind: what the glance draws.
    enum GlanceKind {
        AllDone = int(ChecklistTexts::GlanceKind::AllDone),
        NextTitle = int(ChecklistTexts::GlanceKind::NextTitle),
        NextTitleWithCircle = int(ChecklistTexts::GlanceKind::NextTitleWithCircle),
        OpenCount = int(ChecklistTexts::GlanceKind::OpenCount)
    };
    Q_ENUM(GlanceKind)

    static ChecklistViewsQml* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE ChecklistShownValue shown(const VeskValue& vesk) const;
    // For a chip style (a ChipStyle value) or -1 for none.
    Q_INVOKABLE GlanceKind glanceKind(const VeskValue& vesk, int chipStyle) const;
    Q_INVOKABLE QString shortTitle(const QString& title) const;
    Q_INVOKABLE QString footerCount(int done, int total) const;
    Q_INVOKABLE QString spokenLine(const QVariantMap& item) const;
    Q_INVOKABLE QString spokenRemove(const QString& title) const;
    // The text of the add row without white space and line breaks at its ends.
    Q_INVOKABLE QString trimmed(const QString& text) const;
};

}  // namespace nimbril
