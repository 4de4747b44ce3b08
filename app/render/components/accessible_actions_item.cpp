#include "app/render/components/accessible_actions_item.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickWindow>

#include "app/render/components/own_accessible_interface.h"

namespace nimbril {
namespace {

// What assistive technology sees of an AccessibleActionsItem: a static text with the item's
// label, no children, and the item's actions.
class AccessibleActionsInterface final : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit AccessibleActionsInterface(AccessibleActionsItem* item) : QAccessibleObject(item), m_item(item) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QWindow* window() const override { return m_item ? m_item->window() : nullptr; }

    QAccessibleInterface* parent() const override { return accessibleParentOf(m_item); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        return m_item && kind == QAccessible::Name ? m_item->label() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return accessibleShownState(m_item); }
    QRect rect() const override { return accessibleScreenRect(m_item); }

    QStringList actionNames() const override { return m_item ? m_item->actionNames() : QStringList(); }
    void doAction(const QString& name) override {
        if (m_item) m_item->perform(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<AccessibleActionsItem> m_item;
};

}  // namespace

AccessibleActionsItem::AccessibleActionsItem(QQuickItem* parent) : QQuickItem(parent) {
    askFirstForItemsOf<AccessibleActionsItem, AccessibleActionsInterface>();
}

void AccessibleActionsItem::setLabel(const QString& label) {
    if (label == m_label) return;
    m_label = label;
    emit labelChanged();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AccessibleActionsItem::setActionNames(const QStringList& names) {
    if (names == m_actionNames) return;
    m_actionNames = names;
    emit actionNamesChanged();
}

bool AccessibleActionsItem::perform(const QString& name) {
    const int index = int(m_actionNames.indexOf(name));
    if (index < 0) return false;
    emit actionPerformed(index);
    return true;
}

}  // namespace nimbril
