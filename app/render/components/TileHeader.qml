import QtQuick
import Nimbril

// A tile's header, 18 points high: the card's icon and the first of its title candidates that
// fits before the round button's room (the icon alone for an action-only card without subtitle),
// and the round button at the trailing end when the tile shows one.
Item {
    id: root

    required property vesk vesk
    required property tileLook look
    // The icon tint the tile is drawn under.
    property var tint

    readonly property var headers: Tiles.headerCandidates(vesk)
    readonly property real reserve: look.showsButton ? Tiles.buttonReserve : 0

    objectName: "tileHeader"
    height: Tiles.headerHeight

    Component {
        id: tileIcon
        Item {
            implicitWidth: icon.implicitWidth - 3
            implicitHeight: icon.implicitHeight
            VeskIcon {
                id: icon
                x: -3
                vesk: root.vesk
                size: 11
                showsState: true
                ViewEnvironment.iconTint: root.look.switchOn ? (root.tint !== undefined ? root.tint : NotchPalette.primary)
                                                             : root.tint
            }
        }
    }

    Loader {
        visible: root.look.iconOnlyHeader
        active: visible
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: tileIcon
    }

    Repeater {
        id: headerMeasure
        model: root.headers
        delegate: Row {
            required property var modelData
            visible: false
            spacing: 4
            Loader { active: modelData.icon; sourceComponent: tileIcon }
            Text { text: modelData.text; font: Typography.caption; textFormat: Text.PlainText }
        }
    }

    Row {
        id: title
        objectName: "tileTitle"
        visible: !root.look.iconOnlyHeader
        readonly property real available: root.width - root.reserve
        readonly property var chosen: {
            const widths = [];
            for (let i = 0; i < headerMeasure.count; ++i)
                widths.push(headerMeasure.itemAt(i).implicitWidth);
            return root.headers[Math.max(0, Tiles.firstThatFits(widths, available))];
        }
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, available)
        spacing: 4
        Loader {
            active: title.chosen !== undefined && title.chosen.icon
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: tileIcon
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, title.available - x)
            text: title.chosen !== undefined ? title.chosen.text : ""
            font: Typography.caption
            color: NotchPalette.secondary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    TileAction {
        objectName: "tileAction"
        visible: root.look.showsButton && hasAction
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        vesk: root.vesk
        lit: root.look.switchOn
    }
}
