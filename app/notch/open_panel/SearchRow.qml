import QtQuick
import Nimbril

// One result of the search page: what it is, its title and subtitle, what kind of thing it is
// or what Return does with it, and the Return glyph on the selected row. The row runs nothing
// itself; the page runs it when it is clicked.
Item {
    id: root

    // A row entry of SearchPagePresenter.entries.
    required property var entry
    // The arrows chose the selection: only then is the selected row heard as the focus, so that
    // the results coming under the field as it is typed in leave the screen reader in the field.
    property bool selectedByArrows: false

    signal clicked

    readonly property bool isSelected: entry.isSelected
    readonly property bool hovering: hover.hovered
    readonly property color fill: NotchPalette.fill
    // What the row showed when pressed: the page updates rows in place, and a release on a row
    // that took another result meanwhile runs nothing, as on a row made anew.
    property string pressedKey: ""

    implicitHeight: Math.max(38, Math.max(26, texts.implicitHeight) + 8)

    Accessible.role: Accessible.Button
    Accessible.name: entry.title
    Accessible.description: entry.subtitle
    Accessible.selected: isSelected
    KeyboardFocus.selected: isSelected && selectedByArrows
    Accessible.onPressAction: root.clicked()

    Rectangle {
        objectName: "searchRowBackground"
        anchors.fill: parent
        radius: 10
        color: root.isSelected ? root.fill
                               : root.hovering ? Qt.rgba(root.fill.r, root.fill.g, root.fill.b, root.fill.a * 0.5)
                                               : "transparent"
    }

    Item {
        id: icon
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26

        Loader {
            anchors.centerIn: parent
            active: root.entry.isCard
            sourceComponent: VeskIcon {
                vesk: root.entry.vesk
                size: 14
                badge: true
                showsState: true
                ViewEnvironment.iconTint: root.entry.tint
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: !root.entry.isCard
            radius: 7
            color: NotchPalette.fill
            SymbolImage {
                anchors.centerIn: parent
                symbol: root.entry.symbol
                size: 12
                color: NotchPalette.primary
            }
        }
    }

    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: trailing.left
        anchors.rightMargin: trailing.width > 0 ? 22 : 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Text {
            objectName: "searchRowTitle"
            width: parent.width
            text: root.entry.title
            font: Typography.label
            color: NotchPalette.primary
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            visible: root.entry.subtitle !== ""
            text: root.entry.subtitle
            font: Typography.caption
            color: NotchPalette.secondary
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: trailing
        objectName: "searchRowTrailing"
        anchors.right: glyph.left
        anchors.rightMargin: width > 0 ? 8 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: root.entry.trailing === SearchPagePresenter.GlanceTrailing
            sourceComponent: CompactTrailing {
                vesk: root.entry.vesk
            }
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: root.entry.trailing === SearchPagePresenter.TimeTrailing
            sourceComponent: RelativeTimeText {
                date: root.entry.copiedAt
                font: Typography.caption
                color: NotchPalette.tertiary
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.entry.note !== ""
            text: root.entry.note
            font: Typography.caption
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
        Rectangle {
            objectName: "searchRowCapsule"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.entry.capsule !== ""
            implicitWidth: pill.implicitWidth + 16
            implicitHeight: pill.implicitHeight + 8
            radius: height / 2
            color: NotchPalette.fillStrong
            Text {
                id: pill
                anchors.centerIn: parent
                text: root.entry.capsule
                font: Typography.button
                color: NotchPalette.primary
                textFormat: Text.PlainText
            }
        }
    }

    // Always takes its room, so nothing shifts as the selection moves.
    SymbolImage {
        id: glyph
        objectName: "searchRowReturn"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        symbol: "return"
        size: 10
        color: NotchPalette.tertiary
        opacity: root.isSelected ? 1 : 0
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        onPressedChanged: if (pressed) root.pressedKey = root.entry.key
        onTapped: if (root.entry.key === root.pressedKey) root.clicked()
    }
}
