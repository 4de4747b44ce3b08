import QtQuick
import Nimbril

// The quick-add page: the cards a line can go to, the line's field and the keys that add it,
// or, with no such card placed, an offer to place the checklist or the notes. The notch window
// takes Return, Tab and Escape before the field.
Item {
    id: root

    required property QuickAddPagePresenter presenter
    required property QtObject model

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property string line: model.quickAddText

    implicitHeight: column.implicitHeight

    Component.onCompleted: if (!isStatic) presenter.shown()
    Component.onDestruction: presenter.released()

    Connections {
        target: root.presenter
        function onFocusRequested() { field.item && field.item.forceActiveFocus() }
        function onCaretToEnd() { if (field.item && field.item.cursorPosition !== undefined) field.item.cursorPosition = field.item.text.length }
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        Row {
            objectName: "quickAddPicker"
            visible: root.presenter.hasTarget && root.presenter.showsPicker
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: 2
                text: qsTr("Add to")
                font: Typography.caption
                color: NotchPalette.tertiary
            }
            Repeater {
                model: root.presenter.chips
                delegate: QuickAddChip {
                    anchors.verticalCenter: parent.verticalCenter
                    onPressed: root.presenter.choose(modelData.id)
                }
            }
        }

        Rectangle {
            objectName: "quickAddField"
            visible: root.presenter.hasTarget
            width: parent.width
            height: Math.max(symbol.height, field.height) + 14
            radius: 8
            color: NotchPalette.fill

            SymbolImage {
                id: symbol
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.presenter.symbol
                size: 12
                color: NotchPalette.tertiary
            }
            Loader {
                id: field
                anchors.left: symbol.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                active: root.presenter.hasTarget
                sourceComponent: root.isStatic ? staticText : input
            }
        }

        Item {
            objectName: "quickAddFooter"
            visible: root.presenter.hasTarget
            width: parent.width
            height: visible ? closes.implicitHeight : 0
            Row {
                spacing: 12
                anchors.verticalCenter: parent.verticalCenter
                Row {
                    spacing: 4
                    SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbol: "return"; size: 10; color: NotchPalette.tertiary }
                    Text { objectName: "quickAddAddsTo"; text: root.presenter.addsTo; font: Typography.caption; color: NotchPalette.tertiary; textFormat: Text.PlainText }
                }
                Text { objectName: "quickAddNext"; visible: text !== ""; text: root.presenter.nextHint; font: Typography.caption; color: NotchPalette.tertiary; textFormat: Text.PlainText }
            }
            Text { id: closes; anchors.right: parent.right; text: root.presenter.escapeHint; font: Typography.caption; color: NotchPalette.tertiary }
        }

        Column {
            objectName: "quickAddEmpty"
            visible: !root.presenter.hasTarget
            width: parent.width
            spacing: 8
            Text {
                width: parent.width
                text: root.presenter.emptyText
                font: Typography.body
                color: NotchPalette.secondary
                wrapMode: Text.Wrap
            }
            Row {
                spacing: 6
                Repeater {
                    model: root.presenter.sources
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "quickAddSource"
                        implicitWidth: offer.implicitWidth + 24
                        implicitHeight: offer.implicitHeight + 12
                        radius: height / 2
                        color: NotchPalette.fillStrong
                        Accessible.role: Accessible.Button
                        Accessible.name: label.text
                        Row {
                            id: offer
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolImage { anchors.verticalCenter: parent.verticalCenter; symbol: modelData.icon; size: 11; color: NotchPalette.primary }
                            Text { id: label; text: qsTr("Add %1").arg(modelData.title); font: Typography.button; color: NotchPalette.primary; textFormat: Text.PlainText }
                        }
                        TapHandler { onTapped: root.presenter.addSource(modelData.id) }
                    }
                }
            }
        }
    }

    Component {
        id: input
        TextInput {
            objectName: "quickAddInput"
            maximumLength: TextEntry.unbounded
            text: root.line
            font: Typography.body
            color: NotchPalette.primary
            selectionColor: NotchPalette.accent
            clip: true
            // No predictive text or automatic capitals: the line goes in as typed.
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextEdited: root.model.quickAddText = text
            Accessible.role: Accessible.EditableText
            Accessible.name: root.presenter.placeholder
            Component.onCompleted: root.presenter.fieldShown()
            Component.onDestruction: root.presenter.fieldHidden()
            Text {
                anchors.fill: parent
                visible: parent.text === ""
                text: root.presenter.placeholder
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: staticText
        Text {
            objectName: "quickAddStaticText"
            text: root.line !== "" ? root.line : root.presenter.placeholder
            font: Typography.body
            color: root.line !== "" ? NotchPalette.primary : NotchPalette.tertiary
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }
}
