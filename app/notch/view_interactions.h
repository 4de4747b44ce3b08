#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/notch/row_menu.h"
#include "app/notch/vesk_interactions.h"
#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

class NotchViewModel;
class PopUpMenu;

// What the views of one notch reach through ViewEnvironment.interactions: the keyboard
// selection and Alt key of its panel, clicks on panel units, their menus and the detail page,
// presses on a card's buttons and replies, the keyboard a field asks for, and the notch's menu.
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

    const VeskInteractions& interactions() const { return m_interactions; }
    void setInteractions(VeskInteractions interactions) { m_interactions = std::move(interactions); }
    // Asks the application to end, from the notch menu's last item.
    std::function<void()> quit;

    QString selectedVeskID() const;
    bool isOptionHeld() const;

    // A click on a panel unit: the card's link or own action, else its detail page.
    Q_INVOKABLE void click(const VeskValue& vesk, bool isTile);
    // Opens the card's detail page in the panel.
    Q_INVOKABLE void openDetail(const VeskValue& vesk);
    // A secondary click on a panel unit: its menu at the pointer, and what is chosen there.
    Q_INVOKABLE void showMenu(const VeskValue& vesk);
    // `text` is the typed reply, or undefined for a press.
    Q_INVOKABLE void perform(const VeskValue& vesk, const ActionValue& action, const QVariant& text = {});
    Q_INVOKABLE void setNeedsKeyboard(bool needed);
    // A link the person clicked inside a card's text; only http and https links open.
    Q_INVOKABLE void openURL(const QString& url);
    Q_INVOKABLE bool suggestsOption(const QString& sourceID, const QString& option) const;
    Q_INVOKABLE void finishEditing(bool commit);
    // Opens this notch, as a click on its peek does.
    Q_INVOKABLE void openNotch();
    // A pop-up menu of `titles` at the pointer with the item `checked` marked (an empty title is a
    // separator line): the index chosen, or -1 when the menu closed without a choice.
    Q_INVOKABLE int popUpChoice(const QStringList& titles, int checked);
    // The notch's own menu at the pointer, built now with this bundle.
    Q_INVOKABLE void openNotchMenu();
    // The titles the notch's menu would offer now, separators empty: for the views' checks.
    Q_INVOKABLE QStringList notchMenuTitles() const;

signals:
    void selectedVeskIDChanged();
    void isOptionHeldChanged();

private:
    std::vector<MenuItem> notchMenu() const;

    VeskInteractions m_interactions;
    QPointer<NotchViewModel> m_model;
    PopUpMenu& m_menu;
};

}  // namespace nimbril
