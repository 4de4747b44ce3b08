#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QJSValue>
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
    // The flat results of the search page's query; set by the page while it exists.
    std::function<std::vector<SearchResult>()> searchResults;

    QString selectedVeskID() const;
    bool isOptionHeld() const;

    // A click on a panel unit: the card's link or own action, else its detail page.
    Q_INVOKABLE void click(const VeskValue& vesk, bool isTile);
    // Opens the card's detail page in the panel.
    Q_INVOKABLE void openDetail(const VeskValue& vesk);
    // A link inside a card (a list item's, a more row's): only http and https links go on.
    Q_INVOKABLE void openURL(const QString& url);
    // A secondary click on a panel unit: its menu at the pointer, and what is chosen there.
    Q_INVOKABLE void showMenu(const VeskValue& vesk);
    // `text` is the typed reply, or undefined for a press.
    Q_INVOKABLE void perform(const VeskValue& vesk, const ActionValue& action, const QVariant& text = {});
    Q_INVOKABLE void setNeedsKeyboard(bool needed);
    // A search row clicked, by its position in the flat result list: run as Return runs it.
    Q_INVOKABLE void runSearchResult(int index);
    // Uses the keyboard-selected entry at `index` of the card's matching entries.
    Q_INVOKABLE void useEntry(const VeskValue& vesk, int index);
    // Held files are dragged out of the notch (true), or the drag ended (false).
    Q_INVOKABLE void dragOut(bool began);
    Q_INVOKABLE bool suggestsOption(const QString& sourceID, const QString& option) const;
    Q_INVOKABLE void finishEditing(bool commit);
    // Opens this notch, as a click on its peek does.
    Q_INVOKABLE void openNotch();
    // A pop-up menu of `titles` at the pointer with the item `checked` marked (an empty title is a
    // separator line), shown once the caller has returned: `chosen` is called with the index
    // chosen, unless the menu closed without a choice or `owner` has gone by then. Menus never
    // run inside a view's handler, since what is chosen may rebuild that view.
    Q_INVOKABLE void popUpChoice(const QStringList& titles, int checked, QObject* owner, const QJSValue& chosen);
    // The same, with the items at the indexes in `disabled` shown but not to be chosen.
    Q_INVOKABLE void popUpChoice(const QStringList& titles, int checked, QObject* owner, const QJSValue& chosen,
                                 const QList<int>& disabled);
    // The notch's own menu at the pointer, built now with this bundle, shown once the caller has
    // returned.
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
    // Menus still to come hold this weakly: their items reach `m_interactions`.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace nimbril
