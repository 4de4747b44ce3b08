#include "app/render/components/shown_elements_item.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include "app/render/components/own_accessible_interface.h"

namespace nimbril {
namespace {

void collectShown(const QQuickItem* item, QList<QQuickItem*>& found) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible()) continue;
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child); face && face->isValid())
            found.append(child);
        else
            collectShown(child, found);
    }
}

// What assistive technology sees of a ShownElementsItem: an unnamed group of its shown elements.
class ShownElementsInterface final : public QAccessibleObject {
public:
    explicit ShownElementsInterface(ShownElementsItem* item) : QAccessibleObject(item), m_item(item) {}

    QWindow* window() const override { return m_item ? m_item->window() : nullptr; }
    QAccessibleInterface* parent() const override { return accessibleParentOf(m_item); }

    int childCount() const override { return m_item ? int(m_item->shownElements().size()) : 0; }
    QAccessibleInterface* child(int index) const override {
        if (!m_item) return nullptr;
        const QList<QQuickItem*> shown = m_item->shownElements();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!m_item || !child) return -1;
        return int(m_item->shownElements().indexOf(qobject_cast<QQuickItem*>(child->object())));
    }

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return accessibleShownState(m_item); }
    QRect rect() const override { return accessibleScreenRect(m_item); }

private:
    QPointer<ShownElementsItem> m_item;
};

}  // namespace

ShownElementsItem::ShownElementsItem(QQuickItem* parent) : QQuickItem(parent) {
    askFirstForItemsOf<ShownElementsItem, ShownElementsInterface>();
}

QList<QQuickItem*> ShownElementsItem::shownElements() const {
    QList<QQuickItem*> found;
    if (isVisible()) collectShown(this, found);
    return found;
}

void ShownElementsItem::componentComplete() {
    QQuickItem::componentComplete();
    // Qt Quick counts an item as an element of the tree once it carries the Accessible
    // attached object: the elements inside then name this item as theirs, not one above it,
    // and the items above list it instead of reaching past it.
    QQmlProperty(this, QStringLiteral("Accessible.role"), qmlContext(this)).write(int(QAccessible::Grouping));
}

}  // namespace nimbril
