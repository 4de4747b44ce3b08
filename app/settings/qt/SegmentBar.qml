import QtQuick

// A row of segments of which one is chosen: `currentIndex` shows which, and a click on a segment,
// or an arrow while a segment has the keys, says which one was chosen through `chosen`, for the
// owner to take into what `currentIndex` is bound to. The segments are SegmentButtons declared
// inside it, in order. It stands in for the style's TabBar, which holds only the style's own
// TabButtons (SegmentButton.qml says why those are not used).
Item {
    id: bar

    property int currentIndex: 0
    default property alias segments: row.data
    readonly property Item currentItem: currentIndex >= 0 && currentIndex < row.children.length
                                        ? row.children[currentIndex] : null

    signal chosen(int index)

    function indexOf(segment) {
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i] === segment) return i
        return -1
    }
    // Chooses the segment at `index` from the keyboard: the keys go with the choice.
    function chooseByKey(index) {
        if (index < 0 || index >= row.children.length) return
        bar.chosen(index)
        row.children[index].forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: chooseByKey(currentIndex - 1)
    Keys.onRightPressed: chooseByKey(currentIndex + 1)

    Row {
        id: row
        spacing: -1
    }
    SettingsFocusRing {
        shown: {
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].visualFocus) return true
            return false
        }
    }
}
