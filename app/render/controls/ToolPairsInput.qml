import QtQuick
import Nimbril

// ToolPairsInput: the name and value rows of a pairs field: a 140-point name box, a value box
// and a remove button per row, then "Add". Every edit gives the whole list through `edited`,
// rows in order, empty rows kept, each row's id unchanged. `pairs` is a list of {id, name, value}.
Column {
    id: root

    property var pairs: []

    signal edited(var pairs)

    readonly property bool isStatic: ViewEnvironment.isStaticRender

    objectName: "toolPairsInput"
    spacing: 4

    Repeater {
        // By count, so typing into a row keeps its boxes (and their focus) while the list is rewritten.
        model: root.pairs.length
        delegate: Row {
            id: row
            required property int index
            readonly property var pair: root.pairs[index] || ({})
            objectName: "pairRow"
            width: root.width
            spacing: 4

            PairBox {
                objectName: "pairName"
                width: 140
                placeholder: qsTr("Name")
                text: row.pair.name || ""
                onTyped: text => root.edited(ToolControls.pairsEditing(root.pairs, row.pair.id, "name", text))
            }
            PairBox {
                objectName: "pairValue"
                width: Math.max(0, row.width - 140 - remove.width - 8)
                placeholder: qsTr("Value")
                text: row.pair.value || ""
                onTyped: text => root.edited(ToolControls.pairsEditing(root.pairs, row.pair.id, "value", text))
            }
            MouseArea {
                id: remove
                objectName: "pairRemove"
                width: 18
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Remove")
                onClicked: root.edited(ToolControls.pairsRemoving(root.pairs, row.pair.id))
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: "minus.circle.fill"
                    size: 12
                    color: NotchPalette.tertiary
                }
            }
        }
    }
    MouseArea {
        objectName: "pairsAdd"
        width: add.implicitWidth
        height: add.implicitHeight + 4
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Add")
        onClicked: root.edited(ToolControls.pairsAdding(root.pairs))
        Row {
            id: add
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "plus"
                size: 10
                color: NotchPalette.secondary
            }
            Text {
                text: qsTr("Add")
                font: Typography.caption
                color: NotchPalette.secondary
                textFormat: Text.PlainText
            }
        }
    }

    component PairBox: Rectangle {
        id: box
        property string placeholder
        property string text
        signal typed(string text)

        height: entry.implicitHeight + 10
        radius: 6
        color: NotchPalette.fill
        Text {
            x: 6
            y: 5
            width: box.width - 12
            visible: root.isStatic || box.text.length === 0
            text: box.text.length > 0 ? box.text : box.placeholder
            font: Typography.mono
            color: box.text.length > 0 ? NotchPalette.primary : NotchPalette.tertiary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        TextInput {
            id: entry
            maximumLength: TextEntry.unbounded
            x: 6
            y: 5
            width: box.width - 12
            visible: !root.isStatic
            enabled: visible
            text: box.text
            font: Typography.mono
            color: NotchPalette.primary
            clip: true
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextChanged: if (text !== box.text) box.typed(text)
        }
    }
}
