import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// A compact line diff: changed lines marked and tinted, unchanged ones quieter, and each folded
// run a one-line button that opens it in place. Every fold starts closed.
Rectangle {
    id: view

    property var items: []
    property var expanded: ({})

    implicitHeight: column.implicitHeight + 12
    Accessible.role: Accessible.List
    radius: 8
    color: Qt.rgba(0.5, 0.5, 0.5, 0.12)

    function toggle(id) {
        const next = Object.assign({}, expanded)
        if (next[id]) delete next[id]; else next[id] = true
        expanded = next
    }

    component LineRow: Rectangle {
        required property var line
        objectName: "diffRow-" + line.kind
        // Read as its kind and its text, since the marker and the tint are only seen.
        Accessible.role: Accessible.ListItem
        Accessible.name: (line.kind === "added" ? "Added: " : line.kind === "removed" ? "Removed: " : "Unchanged: ")
                         + (line.text === "" ? "empty line" : line.text)
        width: parent ? parent.width : 0
        implicitHeight: lineText.implicitHeight
        color: line.kind === "added" ? Qt.rgba(0.16, 0.65, 0.27, 0.14)
             : line.kind === "removed" ? Qt.rgba(0.85, 0.23, 0.19, 0.12) : "transparent"
        Label {
            id: marker
            x: 4
            width: 12
            horizontalAlignment: Text.AlignHCenter
            text: parent.line.kind === "added" ? "+" : parent.line.kind === "removed" ? "\u2212" : " "
            Accessible.ignored: true
            font.family: "monospace"
            font.pixelSize: 11
            color: parent.line.kind === "added" ? "#28a745" : parent.line.kind === "removed" ? "#d93b30"
                 : view.palette.placeholderText
        }
        TextEdit {
            id: lineText
            x: 22
            width: parent.width - 26
            readOnly: true
            Accessible.ignored: true
            selectByMouse: true
            wrapMode: Text.WrapAnywhere
            text: parent.line.text === "" ? " " : parent.line.text
            font.family: "monospace"
            font.pixelSize: 11
            color: parent.line.kind === "context" ? view.palette.placeholderText : view.palette.windowText
        }
    }

    // A folded run: its button, and its lines under it once opened.
    component FoldedRun: Column {
        id: fold
        required property var run
        readonly property bool open: view.expanded[run.id] === true
        ItemDelegate {
            objectName: "diffFold"
            height: 20
            padding: 3
            width: fold.width
            background: Item {}
            onClicked: view.toggle(fold.run.id)
            Accessible.name: (fold.run.label || "") + (fold.open ? ", shown" : ", folded")
            contentItem: Row {
                spacing: 4
                SymbolImage {
                    symbol: fold.open ? "chevron.down" : "chevron.right"
                    size: 9
                    width: 12
                    height: 14
                    color: view.palette.placeholderText
                }
                // The button says it already.
                Label {
                    text: fold.run.label || ""
                    Accessible.ignored: true
                    font.pixelSize: 11
                    color: view.palette.placeholderText
                }
            }
        }
        Repeater {
            model: fold.open ? fold.run.lines : []
            delegate: LineRow { required property var modelData; line: modelData }
        }
    }

    Column {
        id: column
        x: 6
        y: 6
        width: view.width - 12
        // Each item makes only what it shows: a hidden row or button would still be read out.
        Repeater {
            model: view.items
            delegate: Loader {
                id: entry
                required property var modelData
                width: column.width
                sourceComponent: modelData.folded ? foldedRun : lineRow
                Component {
                    id: lineRow
                    LineRow { line: entry.modelData }
                }
                Component {
                    id: foldedRun
                    FoldedRun { run: entry.modelData; width: entry.width }
                }
            }
        }
    }
}
