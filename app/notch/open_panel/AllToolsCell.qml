import QtQuick
import Nimbril

// One tool of the all-tools grid: its icon on a small tile and its title below, opening the tool;
// over the top trailing corner the button that keeps it in the tray or takes it out, shown while
// hovered or kept.
MouseArea {
    id: root

    required property var tool
    // Whether the layout's tray holds the tool.
    property bool kept: false
    readonly property motionCurve curve: ViewEnvironment.motion.hover
    readonly property motionCurve toggleCurve: ViewEnvironment.motion.row

    signal opened(string id)
    signal keepToggled(string id)

    implicitWidth: 58
    implicitHeight: 6 + 26 + 3 + title.implicitHeight
    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    onClicked: root.opened(root.tool.id)

    Accessible.role: Accessible.Button
    Accessible.name: tool.title
    Accessible.description: tool.summary
    Accessible.onPressAction: root.opened(root.tool.id)

    NotchTip {
        shown: root.containsMouse && !keep.containsMouse
        text: root.tool.summary
    }

    Rectangle {
        objectName: "toolCellTile"
        x: (parent.width - width) / 2
        y: 6
        width: 34
        height: 26
        radius: 8
        color: root.containsMouse ? NotchPalette.fillStrong : NotchPalette.fill
        Behavior on color { ColorAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        SymbolImage {
            anchors.centerIn: parent
            symbol: root.tool.icon
            size: 13
            color: NotchPalette.primary
        }
    }

    Text {
        id: title
        objectName: "toolCellTitle"
        y: 6 + 26 + 3
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: root.tool.title
        font.family: Typography.label.family
        // 9.5 points, rounded to whole pixels as every font of the notch is.
        font.pixelSize: 10
        font.weight: Font.Medium
        color: NotchPalette.secondary
        maximumLineCount: 1
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    MouseArea {
        id: keep
        objectName: "keepButton"
        // The top trailing corner, 7 points in; the circle is the hit area.
        x: parent.width - 7 - width
        y: 0
        width: 11
        height: 11
        hoverEnabled: true
        visible: opacity > 0
        opacity: root.containsMouse || root.kept ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        onClicked: root.keepToggled(root.tool.id)

        readonly property string help: root.kept ? qsTr("Remove from your tools") : qsTr("Add to your tools")
        Accessible.role: Accessible.Button
        Accessible.name: root.kept ? qsTr("Remove %1 from your tools").arg(root.tool.title)
                                   : qsTr("Add %1 to your tools").arg(root.tool.title)
        Accessible.onPressAction: root.keepToggled(root.tool.id)

        NotchTip {
            shown: keep.containsMouse
            text: keep.help
        }
        // Two layers: the disc in the circle's colour, the mark in black over it.
        SymbolImage {
            objectName: "keepDisc"
            anchors.centerIn: parent
            symbol: "circle.fill"
            size: 11
            color: root.kept ? NotchPalette.secondary : NotchPalette.primary
            // Keeping and removing move with the rows (reduced under Reduce Motion).
            Behavior on color { ColorAnimation { duration: root.toggleCurve.duration; easing: root.toggleCurve.easing } }
        }
        SymbolImage {
            objectName: "keepMark"
            anchors.centerIn: parent
            symbol: root.kept ? "checkmark" : "plus"
            size: 8
            color: "black"
        }
    }
}
