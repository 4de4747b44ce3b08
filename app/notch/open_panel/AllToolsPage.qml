import QtQuick
import Nimbril

// The All Tools page: a search field above every tool, grouped in sections or, while the field
// holds a query, the matches; a cell opens its tool, its round button keeps the tool in the tray.
// The panel takes the keyboard when the page shows and the field takes focus a moment later; a
// static render shows the query, or the placeholder, as plain text and asks for nothing.
Column {
    id: root

    required property AllToolsModel tools
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property bool listsTools: tools.sections.length > 0

    spacing: 8
    Component.onCompleted: if (!isStatic) tools.shown()

    Rectangle {
        objectName: "allToolsSearch"
        width: parent.width
        height: Math.max(glass.height, field.height) + 14
        radius: 8
        color: NotchPalette.fill

        SymbolImage {
            id: glass
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: "magnifyingglass"
            size: 11
            color: NotchPalette.tertiary
        }
        Item {
            id: field
            x: glass.x + glass.width + 6
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 8
            height: shown.implicitHeight

            Text {
                id: shown
                objectName: "allToolsQueryText"
                width: parent.width
                visible: root.isStatic || input.text === ""
                text: root.tools.query !== "" ? root.tools.query : qsTr("Find a tool")
                color: root.tools.query !== "" ? NotchPalette.primary : NotchPalette.tertiary
                font: Typography.body
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            TextInput {
                id: input
                objectName: "allToolsField"
                maximumLength: TextEntry.unbounded
                visible: !root.isStatic
                enabled: !root.isStatic
                width: parent.width
                font: Typography.body
                color: NotchPalette.primary
                selectionColor: NotchPalette.fillStrong
                clip: true
                // Taken exactly as typed: no prediction, no capitals of its own.
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase
                text: root.tools.query
                onTextEdited: root.tools.query = text
                onAccepted: root.tools.openFirst()
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Find a tool")
            }
            Timer {
                interval: 120
                running: !root.isStatic
                onTriggered: input.forceActiveFocus()
            }
        }
    }

    Text {
        objectName: "allToolsNoMatch"
        visible: !root.listsTools
        width: parent.width
        topPadding: 6
        bottomPadding: 6
        text: root.tools.noMatchText
        font: Typography.body
        color: NotchPalette.secondary
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    ClippedScroll {
        id: scroll
        objectName: "allToolsScroll"
        visible: root.listsTools
        width: parent.width
        height: visible ? implicitHeight : 0
        maxHeight: 372

        Column {
            width: scroll.width
            spacing: 12

            Repeater {
                model: root.tools.sections
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: "allToolsSection"
                    width: parent.width
                    spacing: 6

                    Text {
                        objectName: "allToolsSectionTitle"
                        text: section.modelData.title
                        font: Typography.caption
                        color: NotchPalette.tertiary
                        textFormat: Text.PlainText
                    }
                    FlowLayout {
                        width: parent.width
                        spacing: 4
                        lineSpacing: 6
                        Repeater {
                            model: section.modelData.tools
                            delegate: AllToolsCell {
                                required property var modelData
                                objectName: "allToolsCell"
                                tool: modelData
                                kept: root.tools.keptIDs.indexOf(modelData.id) >= 0
                                onOpened: id => root.tools.open(id)
                                onKeepToggled: id => root.tools.toggleKept(id)
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "allToolsHint"
                width: parent.width
                text: qsTr("Hover a tool and press + to keep it in your tray.")
                font: Typography.caption
                color: NotchPalette.tertiary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
