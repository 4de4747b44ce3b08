#include "app/notch/interactions_object.h"

#include "app/notch/notch_menu.h"

#include <QCoreApplication>

namespace nimbril {

InteractionsObject::InteractionsObject(VeskInteractions interactions, QObject* parent)
    : QObject(parent), quit([] { QCoreApplication::quit(); }), m_interactions(std::move(interactions)) {}

void InteractionsObject::perform(const VeskValue& vesk, const ActionValue& action, const QVariant& text) {
    if (!vesk.get()) return;
    std::optional<std::string> typed;
    if (text.isValid() && !text.isNull()) typed = text.toString().toStdString();
    m_interactions.perform(*vesk.get(), action.action(), typed);
}

void InteractionsObject::setNeedsKeyboard(bool needed) { m_interactions.setNeedsKeyboard(needed); }

bool InteractionsObject::suggestsOption(const QString& sourceID, const QString& option) const {
    return m_interactions.suggestsOption(sourceID.toStdString(), option.toStdString());
}

void InteractionsObject::finishEditing(bool commit) { m_interactions.finishEditing(commit); }

std::vector<MenuItem> InteractionsObject::notchMenu() const {
    return notchMenuItems(m_interactions, [quit = quit] {
        if (quit) quit();
    });
}

void InteractionsObject::openNotchMenu() {
    if (popUpMenu) popUpMenu(notchMenu());
}

QStringList InteractionsObject::notchMenuTitles() const {
    QStringList titles;
    for (const MenuItem& item : notchMenu()) titles.push_back(QString::fromStdString(item.title));
    return titles;
}

}  // namespace nimbril
