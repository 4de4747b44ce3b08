#include "app/render/components/keyboard_focus.h"

#include <QAccessible>
#include <QMetaObject>
#include <QQuickWindow>

namespace nimbril {

KeyboardFocus::KeyboardFocus(QObject* attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee)) {}

KeyboardFocus* KeyboardFocus::qmlAttachedProperties(QObject* object) { return new KeyboardFocus(object); }

void KeyboardFocus::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    emit selectedChanged();
    if (!selected) {
        markFocused(m_spoken, false);
        m_spoken = nullptr;
    }
    // At the next turn: a row chosen before it was made makes its card's view in this one.
    if (selected) QMetaObject::invokeMethod(this, &KeyboardFocus::announce, Qt::QueuedConnection);
}

QQuickItem* KeyboardFocus::spokenElement(QQuickItem* item) {
    if (!item || !item->isVisible()) return nullptr;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item); face && face->isValid()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = spokenElement(child)) return found;
    return nullptr;
}

void KeyboardFocus::announce() {
    if (!m_selected || !m_item || !QAccessible::isActive()) return;
    QQuickWindow* window = m_item->window();
    if (!window || !window->isVisible()) return;
    if (QQuickItem* element = spokenElement(m_item)) {
        if (m_spoken != element) markFocused(m_spoken, false);
        m_spoken = element;
        markFocused(element, true);
        QAccessibleEvent event(element, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void KeyboardFocus::markFocused(QQuickItem* element, bool focused) {
    if (!element) return;
    // Qt Quick's accessible attached object is a child of its item; its type is not public.
    for (QObject* child : element->children())
        if (child->inherits("QQuickAccessibleAttached")) child->setProperty("focused", focused);
}

}  // namespace nimbril
