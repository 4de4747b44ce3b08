import QtQuick
import QtQuick.Controls
import Nimbril

// NotchTip: the tooltip of an item in the notch, placed in the item (it fills it) and shown while
// `shown` holds, after a short rest. Light text on a dark plate, at most 240 points wide, never
// read as markup (extensions write many of these texts). It goes below the item, or above when
// there is no room below, and across it stays inside ViewEnvironment.tipBounds (the notch's
// outline, beyond which nothing is drawn), else inside the window.
Item {
    id: root

    property string text
    property bool shown: false

    readonly property Item bounds: ViewEnvironment.tipBounds
    readonly property bool isStatic: ViewEnvironment.isStaticRender

    anchors.fill: parent

    ToolTip {
        id: tip
        objectName: "notchTip"
        parent: root
        visible: root.shown && root.text !== "" && !root.isStatic
        delay: 700
        text: root.text
        // Asked again when the tip opens: the item may have moved since (a scroll, a page).
        readonly property point place: visible, TipPlacement.place(root, Qt.size(width, height), root.bounds)
        x: place.x
        y: place.y
        width: Math.min(implicitWidth, 240)
        padding: 6
        background: Rectangle {
            objectName: "notchTipPlate"
            radius: 6
            color: Qt.tint(NotchPalette.stage, NotchPalette.fillStrong)
            border.width: 1
            border.color: NotchPalette.hairline
        }
        contentItem: Text {
            objectName: "notchTipText"
            text: tip.text
            font: Typography.caption
            color: NotchPalette.primary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
