#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// What the keyboard chose in the notch (a card, a tool of the tray, a search result) without
// taking the keys from the field or the notch that has them: assistive technology hears it as
// the focused element. Attached to the item the keyboard chooses; the element it speaks for is
// the first accessible one at or inside that item, so the card's own label is read.
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("KeyboardFocus only attaches to items, as KeyboardFocus.selected.")
    QML_ATTACHED(KeyboardFocus)
    // True while the keyboard's selection is on the item; each time it turns true the item's
    // element is announced as the focus, once the item has made what it shows.
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    explicit KeyboardFocus(QObject* attachee);
    static KeyboardFocus* qmlAttachedProperties(QObject* object);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    // The first shown accessible item at or under `item`, in the order its children are laid
    // out; none when nothing there is accessible.
    static QQuickItem* spokenElement(QQuickItem* item);

signals:
    void selectedChanged();

private:
    void announce();
    // The element's own accessible state says focused while the selection is on it.
    void markFocused(QQuickItem* element, bool focused);

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_spoken;
    bool m_selected = false;
};

}  // namespace nimbril
