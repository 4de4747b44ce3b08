import QtQuick
import Nimbril

// The small card for the selected item: what it is, the settings that apply where it stands (the
// ear's rule and chip style, or the pins; the panel size; the colour), and peeks, Settings… and
// Remove. Every press changes the draft at once; the footer saves or drops it.
Rectangle {
    id: inspector

    required property QtObject editor
    readonly property QtObject content: editor.content
    readonly property var shown: content ? content.inspector : ({})
    readonly property bool isTool: shown.isTool === true

    objectName: "editorInspector"
    implicitHeight: stack.implicitHeight + 16
    radius: 14
    color: Qt.rgba(NotchPalette.fill.r, NotchPalette.fill.g, NotchPalette.fill.b, NotchPalette.fill.a * 0.6)

    Column {
        id: stack
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 8

        Item {
            objectName: "inspectorHeader"
            width: parent.width
            implicitHeight: Math.max(20, titles.implicitHeight)
            Row {
                id: titles
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 26
                spacing: 6
                SymbolImage {
                    objectName: "inspectorIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: inspector.shown.icon || "circle"
                    size: 12
                    color: inspector.shown.tint ? IconTint.color(inspector.shown.tint) : NotchPalette.secondary
                }
                Text {
                    objectName: "inspectorTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: inspector.shown.title || ""
                    textFormat: Text.PlainText
                    font: Typography.title
                    color: NotchPalette.primary
                }
                Text {
                    objectName: "inspectorSubtitle"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (inspector.shown.subtitle || "") !== ""
                    text: inspector.shown.subtitle || ""
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Rectangle {
                objectName: "inspectorClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: NotchPalette.fill
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close")
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: "xmark"
                    size: 10
                    color: NotchPalette.secondary
                }
                TapHandler { onTapped: inspector.content.closeInspector() }
            }
        }

        InspectorRow {
            objectName: "inspectorShow"
            visible: inspector.shown.showsRule === true
            title: qsTr("Show")
            Segments {
                options: inspector.shown.ruleOptions || []
                selection: inspector.shown.rule || ""
                onSelected: value => inspector.content.chooseRule(value)
            }
        }
        InspectorRow {
            objectName: "inspectorStyle"
            visible: inspector.shown.showsStyle === true
            title: qsTr("Style")
            Segments {
                options: inspector.shown.styleOptions || []
                selection: inspector.shown.style || ""
                onSelected: value => inspector.content.chooseStyle(value)
            }
        }
        InspectorRow {
            objectName: "inspectorNotch"
            visible: inspector.shown.showsNotch === true
            title: qsTr("Notch")
            Row {
                spacing: 6
                ToolButton {
                    objectName: "pinLeft"
                    title: qsTr("Pin Left")
                    icon: "arrow.up.left"
                    onPressed: inspector.content.pin("left")
                }
                ToolButton {
                    objectName: "pinRight"
                    title: qsTr("Pin Right")
                    icon: "arrow.up.right"
                    onPressed: inspector.content.pin("right")
                }
            }
        }
        InspectorRow {
            objectName: "inspectorSize"
            visible: inspector.shown.showsSize === true
            title: qsTr("Size")
            Segments {
                options: inspector.shown.sizeOptions || []
                selection: inspector.shown.size || ""
                onSelected: value => inspector.content.chooseSize(value)
            }
        }
        InspectorRow {
            objectName: "inspectorColor"
            visible: inspector.shown.showsColor === true
            title: qsTr("Color")
            TintPicker {
                swatches: inspector.shown.swatches || []
                selection: inspector.shown.tint || ""
                onSelected: tint => inspector.content.chooseTint(tint)
            }
        }

        Item {
            objectName: "inspectorActions"
            width: parent.width
            implicitHeight: remove.implicitHeight
            Row {
                spacing: 6
                visible: !inspector.isTool
                ToolButton {
                    objectName: "peekButton"
                    title: inspector.shown.peeks === false ? qsTr("Never peeks") : qsTr("Peeks when it needs you")
                    icon: inspector.shown.peeks === false ? "bell.slash.fill" : "bell.fill"
                    onPressed: inspector.content.flipPeeks()
                }
                ToolButton {
                    objectName: "settingsButton"
                    title: qsTr("Settings\u2026")
                    icon: "slider.horizontal.3"
                    onPressed: inspector.content.openSettings()
                }
            }
            ToolButton {
                id: remove
                objectName: "inspectorRemove"
                anchors.right: parent.right
                title: qsTr("Remove")
                icon: "minus.circle"
                onPressed: inspector.content.removeSelected()
            }
        }
    }
}
