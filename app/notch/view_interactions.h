#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/notch/vesk_interactions.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

class NotchViewModel;
class PopUpMenu;

// What the views of one notch reach through ViewEnvironment.interactions: the keyboard
// selection and Alt key of its panel, clicks on panel units, their menus and the detail page.
// The notch sets it at the root of its view tree. Main thread only.
class ViewInteractions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The notch makes its ViewInteractions.")
    Q_PROPERTY(QString selectedVeskID READ selectedVeskID NOTIFY selectedVeskIDChanged)
    Q_PROPERTY(bool isOptionHeld READ isOptionHeld NOTIFY isOptionHeldChanged)

public:
    // `model` may be null (no panel: nothing is selected, details and pages never open);
    // `menu` must outlive this object.
    ViewInteractions(VeskInteractions interactions, NotchViewModel* model, PopUpMenu& menu, QObject* parent = nullptr);

    QString selectedVeskID() const;
    bool isOptionHeld() const;

    // A click on a panel unit: the card's link or own action, else its detail page.
    Q_INVOKABLE void click(const VeskValue& vesk, bool isTile);
    // Opens the card's detail page in the panel.
    Q_INVOKABLE void openDetail(const VeskValue& vesk);
    // A secondary click on a panel unit: its menu at the pointer, and what is chosen there.
    Q_INVOKABLE void showMenu(const VeskValue& vesk);

signals:
    void selectedVeskIDChanged();
    void isOptionHeldChanged();

private:
    VeskInteractions m_interactions;
    QPointer<NotchViewModel> m_model;
    PopUpMenu& m_menu;
};

}  // namespace nimbril
