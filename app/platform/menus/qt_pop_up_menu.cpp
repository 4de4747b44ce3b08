#include "app/platform/menus/qt_pop_up_menu.h"

#include "app/platform/menus/literal_label.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QTimer>
#include <QVariant>

namespace nimbril {
namespace {

QKeySequence sequenceOf(const MenuShortcut& shortcut) {
    const QKeySequence key = QKeySequence::fromString(QString::fromStdString(shortcut.key), QKeySequence::PortableText);
    if (key.isEmpty()) return {};
    Qt::KeyboardModifiers modifiers;
    if (shortcut.modifiers & MenuShortcut::Ctrl) modifiers |= Qt::ControlModifier;
    if (shortcut.modifiers & MenuShortcut::Alt) modifiers |= Qt::AltModifier;
    if (shortcut.modifiers & MenuShortcut::Shift) modifiers |= Qt::ShiftModifier;
    if (shortcut.modifiers & MenuShortcut::Super) modifiers |= Qt::MetaModifier;
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}

QVariant encode(const MenuChoice& choice) {
    QVariantList path;
    for (std::size_t index : choice) path.append(QVariant::fromValue(qulonglong(index)));
    return path;
}

MenuChoice decode(const QVariant& data) {
    MenuChoice choice;
    for (const QVariant& index : data.toList()) choice.push_back(std::size_t(index.toULongLong()));
    return choice;
}

}  // namespace

QtPopUpMenu::QtPopUpMenu() : m_queue(std::make_unique<QObject>()) {}

QtPopUpMenu::~QtPopUpMenu() = default;

void QtPopUpMenu::build(QMenu& menu, const std::vector<PopUpMenuItem>& items, const MenuChoice& prefix) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PopUpMenuItem& item = items[i];
        if (item.isSeparator()) {
            menu.addSeparator();
            continue;
        }
        MenuChoice path = prefix;
        path.push_back(i);
        const QString title = literalLabel(item.title);
        if (!item.submenu.empty()) {
            QMenu* sub = menu.addMenu(title);
            sub->setEnabled(item.enabled);
            build(*sub, item.submenu, path);
            continue;
        }
        QAction* action = menu.addAction(title);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        if (item.shortcut) action->setShortcut(sequenceOf(*item.shortcut));
        // Shown only: the panel handles its own keys, the menu must not take them.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setData(encode(path));
    }
}

std::optional<MenuChoice> QtPopUpMenu::show(const std::vector<PopUpMenuItem>& items) {
    // One menu at a time: a second one would nest its loop inside the first's.
    if (m_open) return std::nullopt;
    QMenu menu;
    build(menu, items);
    m_open = true;
    onTrackingChange(true);
    QAction* chosen = menu.exec(QCursor::pos());
    m_open = false;
    std::optional<MenuChoice> choice;
    if (chosen && chosen->data().isValid()) choice = decode(chosen->data());
    onTrackingChange(false);
    return choice;
}

void QtPopUpMenu::showLater(std::vector<PopUpMenuItem> items, Chosen chosen) {
    QTimer::singleShot(0, m_queue.get(), [this, items = std::move(items), chosen = std::move(chosen)] {
        const std::optional<MenuChoice> choice = show(items);
        if (chosen) chosen(choice);
    });
}

}  // namespace nimbril
