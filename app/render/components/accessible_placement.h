#pragma once

#include <QRect>

class QAccessibleInterface;
class QQuickItem;

namespace nimbril {

// Where an item with an accessible interface of our own stands among Qt Quick's: the nearest
// item above it that assistive technology sees (else its window), and its rectangle on screen.
QAccessibleInterface* accessibleParentOf(const QQuickItem* item);
QRect accessibleScreenRect(const QQuickItem* item);

}  // namespace nimbril
