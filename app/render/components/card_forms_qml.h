#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The card forms dispatch in QML: which view draws a card's layout in each form, whether the
// dispatcher adds the state effect, and whether a detail page's hero names the card itself.
class CardFormsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CardForms)
    QML_SINGLETON

public:
    // In the order of the C++ CardForm.
    enum Form { Card, Expanded, Glance };
    Q_ENUM(Form)

    static CardFormsQml* create(QQmlEngine*, QJSEngine*);

    // The name of the view that draws the card's layout in `form`; empty for no card.
    Q_INVOKABLE QString viewFor(const VeskValue& vesk, int form) const;
    // The card's layout by its name ("stat", "list", …); empty for no card.
    Q_INVOKABLE QString layoutName(const VeskValue& vesk) const;
    Q_INVOKABLE bool addsStateEffect(int form) const;
    // True when `title`, at the band's title font, is wider than the band gives it.
    Q_INVOKABLE bool heroNamesItself(const QString& title) const;
};

}  // namespace nimbril
