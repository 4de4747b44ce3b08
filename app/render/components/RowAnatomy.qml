import QtQuick
import Nimbril

// The frame of every card drawn as one line: its icon with badge and state at the leading
// edge, the text column the caller builds (never narrower than 120 points), and the trailing
// glance pushed to the trailing edge, on one line, at least 8 points from the text.
Item {
    id: root

    required property vesk vesk
    property real iconSize: 16
    property Component content
    property Component trailing

    readonly property real trailingWidth: trailingView.item ? trailingView.item.width : 0
    readonly property real textX: icon.width + 8
    readonly property real textWidth: Math.max(RowRules.textMinimumWidth, width - textX - 8 - trailingWidth)

    implicitWidth: textX + Math.max(RowRules.textMinimumWidth, textView.item ? textView.item.implicitWidth : 0) + 8
                   + trailingWidth
    implicitHeight: Math.max(icon.height, textView.item ? textView.item.implicitHeight : 0,
                             trailingView.item ? trailingView.item.implicitHeight : 0)

    // A line limit of one for every text of the trailing glance, as far down as it goes.
    function holdToOneLine(item) {
        if (!item)
            return;
        if (item.maximumLineCount !== undefined)
            item.maximumLineCount = 1;
        for (let i = 0; i < item.children.length; ++i)
            holdToOneLine(item.children[i]);
    }

    VeskIcon {
        id: icon
        objectName: "rowIcon"
        vesk: root.vesk
        size: root.iconSize
        badge: true
        showsState: true
        anchors.verticalCenter: parent.verticalCenter
    }

    Loader {
        id: textView
        objectName: "rowText"
        x: root.textX
        width: root.textWidth
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.content
    }

    Loader {
        id: trailingView
        objectName: "rowTrailing"
        // The text column ends where this begins, at least its minimum width past its start; read
        // from the row's own measures, not the column's width, which follows this one's and would
        // make the placement wait on itself.
        x: Math.max(root.width - width, root.textX + RowRules.textMinimumWidth + 8)
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.trailing
        onLoaded: root.holdToOneLine(item)
    }
}
