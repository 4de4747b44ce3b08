#include "app/notch/view_interactions.h"

#include "app/notch/notch_menu.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/row_menu.h"
#include "app/notch/search/search_result.h"
#include "app/render/components/panel_row_rules.h"
#include "app/render/components/web_link.h"

#include <QCoreApplication>

namespace nimbril {

ViewInteractions::ViewInteractions(VeskInteractions interactions, NotchViewModel* model, PopUpMenu& menu,
                                   QObject* parent)
    : QObject(parent),
      quit([] { QCoreApplication::quit(); }),
      m_interactions(std::move(interactions)),
      m_model(model),
      m_menu(menu) {
    if (!model) return;
    connect(model, &NotchViewModel::selectedVeskIDChanged, this, &ViewInteractions::selectedVeskIDChanged);
    connect(model, &NotchViewModel::isOptionHeldChanged, this, &ViewInteractions::isOptionHeldChanged);
}

QString ViewInteractions::selectedVeskID() const { return m_model ? m_model->selectedVeskID() : QString(); }

bool ViewInteractions::isOptionHeld() const { return m_model && m_model->isOptionHeld(); }

void ViewInteractions::click(const VeskValue& vesk, bool isTile) {
    if (!vesk.get()) return;
    if (rowClick(*vesk.get(), isTile) == RowClick::Open)
        m_interactions.open(*vesk.get());
    else
        openDetail(vesk);
}

void ViewInteractions::openURL(const QString& url) {
    const std::string link = url.toStdString();
    if (isWebLink(link)) m_interactions.openURL(link);
}

void ViewInteractions::openDetail(const VeskValue& vesk) {
    if (!vesk.get() || !m_model) return;
    m_model->openVesk(vesk.get()->id(), vesk.get()->source.id);
}

void ViewInteractions::showMenu(const VeskValue& vesk) {
    if (!vesk.get()) return;
    // The card is copied: a choice may change the store, and with it the card, before it runs.
    const Vesk card = *vesk.get();
    showRowMenu(card, m_interactions, m_menu, m_alive);
}

void ViewInteractions::perform(const VeskValue& vesk, const ActionValue& action, const QVariant& text) {
    if (!vesk.get()) return;
    std::optional<std::string> typed;
    if (text.isValid() && !text.isNull()) typed = text.toString().toStdString();
    m_interactions.perform(*vesk.get(), action.action(), typed);
}

void ViewInteractions::setNeedsKeyboard(bool needed) { m_interactions.setNeedsKeyboard(needed); }

void ViewInteractions::runSearchResult(int index) {
    if (!searchResults || index < 0) return;
    const std::vector<SearchResult> results = searchResults();
    if (std::size_t(index) < results.size()) m_interactions.runSearchResult(results[std::size_t(index)], std::nullopt);
}

void ViewInteractions::useEntry(const VeskValue& vesk, int index) {
    if (vesk.get() && index >= 0) m_interactions.useEntry(*vesk.get(), std::size_t(index));
}

void ViewInteractions::dragOut(bool began) { m_interactions.dragOut(began); }

bool ViewInteractions::suggestsOption(const QString& sourceID, const QString& option) const {
    return m_interactions.suggestsOption(sourceID.toStdString(), option.toStdString());
}

void ViewInteractions::finishEditing(bool commit) { m_interactions.finishEditing(commit); }

std::vector<MenuItem> ViewInteractions::notchMenu() const {
    return notchMenuItems(m_interactions, [quit = quit] {
        if (quit) quit();
    });
}

void ViewInteractions::openNotch() { m_interactions.openNotch(); }

void ViewInteractions::popUpChoice(const QStringList& titles, int checked, QObject* owner, const QJSValue& chosen) {
    popUpChoice(titles, checked, owner, chosen, {});
}

void ViewInteractions::popUpChoice(const QStringList& titles, int checked, QObject* owner, const QJSValue& chosen,
                                   const QList<int>& disabled) {
    std::vector<PopUpMenuItem> items;
    for (int i = 0; i < titles.size(); ++i) {
        PopUpMenuItem item;
        item.title = titles[i].toStdString();
        item.checked = i == checked;
        item.enabled = !disabled.contains(i);
        items.push_back(std::move(item));
    }
    const std::vector<PopUpMenuItem> offered = items;
    m_menu.showLater(std::move(items),
                     [offered, owner = QPointer<QObject>(owner), chosen](std::optional<MenuChoice> choice) mutable {
                         const PopUpMenuItem* item = choice ? chosenItem(offered, *choice) : nullptr;
                         if (!item || !item->enabled || !owner || !chosen.isCallable()) return;
                         chosen.call({QJSValue(int(choice->front()))});
                     });
}

void ViewInteractions::openNotchMenu() { nimbril::showMenu(notchMenu(), m_menu, m_alive); }

QStringList ViewInteractions::notchMenuTitles() const {
    QStringList titles;
    for (const MenuItem& item : notchMenu()) titles.push_back(QString::fromStdString(item.title));
    return titles;
}

}  // namespace nimbril
