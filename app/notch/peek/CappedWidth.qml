import QtQuick
import Nimbril

// Holds one item no wider than `max`: as wide as the item wants when that is less, and
// narrower still when its parent gives it less width. Without an item it takes no space.
Item {
    id: root

    property real max: 0
    default property alias content: holder.data
    readonly property Item item: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: item ? Math.max(0, Math.min(item.implicitWidth, max)) : 0
    implicitHeight: item ? item.implicitHeight : 0

    Item {
        id: holder
        width: root.width
        height: root.height
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                children[i].width = Qt.binding(() => holder.width);
                children[i].height = Qt.binding(() => holder.height);
            }
        }
    }
}
