#pragma once

#include <QImage>

class QQuickItem;

namespace nimbril {

// What `item` shows in its window now, cut from a drawing of the whole window at the window's
// pixel ratio (the software renderer grabs an item's own layer only at its next frame); null when
// the item is not in a shown window or has no size. What overlaps the item is drawn too.
QImage windowPictureOf(QQuickItem* item);

}  // namespace nimbril
