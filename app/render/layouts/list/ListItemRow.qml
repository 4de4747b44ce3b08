import QtQuick
import Nimbril

// One item of a list card: its state glyph or icon, its title over its subtitle, and at the
// trailing end its value, its buttons while hovered (only the one being pressed while a press
// is under way) or the selected row's return glyph. Clicking an item with a link opens it.
Item {
    id: root

    required property vesk vesk
    required property listItem item
    property bool isSelected: false
    property bool roomy: false
    property bool marked: false
    property bool onCard: false

    // The item's link, when the person clicks the row of an item that has one.
    signal open(string url)

    readonly property bool hovered: hover.hovered || ViewEnvironment.rowHoverOverride.indexOf(item.id) >= 0
    readonly property listItemRowLook look: ListViews.itemRow(vesk, item, roomy, marked, onCard, hovered, isSelected)
    readonly property listItemFrame frame: look.frame
    readonly property bool hasGlyph: look.glyph.kind !== ListViews.NoGlyph
    readonly property real textX: hasGlyph ? frame.glyphWidth + frame.spacing : 0
    readonly property real trailingWidth: trailingView.item ? trailingView.item.width + 6 : 0
    readonly property real mainWidth: Math.max(0, width - 2 * frame.horizontalPadding - trailingWidth)
    readonly property real valueWidth: look.showsValue ? Math.min(value.implicitWidth, mainWidth / 2) : 0
    readonly property real lineHeight: Math.max(frame.minimumHeight, texts.implicitHeight,
                                                trailingView.item ? trailingView.item.implicitHeight : 0)

    implicitWidth: 2 * frame.horizontalPadding + textX + texts.implicitWidth + 4 + valueWidth + trailingWidth
    implicitHeight: lineHeight + 2 * frame.verticalPadding

    // While selected, the clipped scroll around the list keeps the row in view.
    function keepSelfInView() {
        for (let place = parent; place; place = place.parent) {
            if (typeof place.keepInView === "function") {
                place.keepInView(root);
                return;
            }
        }
    }
    onIsSelectedChanged: if (isSelected) keepSelfInView()

    // Where a centred piece of the line stands, or the top of a compact row.
    function lineY(height) {
        return frame.centred ? frame.verticalPadding + (lineHeight - height) / 2 : frame.verticalPadding;
    }

    Rectangle {
        objectName: "itemHighlight"
        anchors.fill: parent
        radius: 8
        color: root.look.highlighted ? NotchPalette.fill : "transparent"
    }

    HoverHandler {
        id: hover
    }

    MouseArea {
        objectName: "itemHit"
        x: 0
        width: root.frame.horizontalPadding + root.mainWidth
        height: root.height
        enabled: root.item.url !== ""
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.open(root.item.url)
    }

    Item {
        objectName: "itemGlyph"
        visible: root.hasGlyph
        x: root.frame.horizontalPadding
        y: root.lineY(16)
        width: root.frame.glyphWidth
        height: 16

        SymbolImage {
            anchors.centerIn: parent
            visible: root.look.glyph.kind === ListViews.IconGlyph || root.look.glyph.kind === ListViews.SymbolGlyph
            symbol: root.look.glyph.symbol
            color: root.look.glyph.color
            size: root.look.glyph.kind === ListViews.IconGlyph ? 10 : 8
        }

        StateMark {
            anchors.centerIn: parent
            visible: root.look.glyph.kind === ListViews.MarkGlyph
            veskState: root.look.glyph.state
            size: 11
        }
    }

    Column {
        id: texts
        x: root.frame.horizontalPadding + root.textX
        y: root.lineY(implicitHeight)
        width: Math.max(0, root.mainWidth - root.textX - (root.look.showsValue ? 4 + root.valueWidth : 0))
        spacing: 2

        Text {
            objectName: "itemTitle"
            width: parent.width
            text: root.item.title
            textFormat: Text.PlainText
            font: Typography.label
            color: root.look.titleColor
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        Text {
            objectName: "itemSubtitle"
            visible: root.look.subtitle !== undefined
            width: parent.width
            text: root.look.subtitle !== undefined ? root.look.subtitle : ""
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    ValueText {
        id: value
        objectName: "itemValue"
        visible: root.look.showsValue
        x: root.frame.horizontalPadding + root.mainWidth - width
        y: root.lineY(implicitHeight)
        width: root.valueWidth
        value: root.look.value
        density: ValueTexts.Compact
        font: Typography.caption
        color: root.look.valueColor
    }

    Loader {
        id: trailingView
        objectName: "itemTrailing"
        x: root.width - root.frame.horizontalPadding - width
        y: root.lineY(height)
        sourceComponent: {
            switch (root.look.trailing) {
            case ListViews.ReturnTrailing: return returnGlyph;
            case ListViews.NoTrailing: return null;
            default: return buttons;
            }
        }
    }

    Component {
        id: buttons
        TrailingActionBar {
            objectName: "itemButtons"
            vesk: root.vesk
            actions: root.look.trailingActions
            ViewEnvironment.rowQuietsPrimary: true
        }
    }

    Component {
        id: returnGlyph
        SymbolImage {
            objectName: "itemReturn"
            symbol: "return"
            size: 10
            color: NotchPalette.tertiary
        }
    }
}
