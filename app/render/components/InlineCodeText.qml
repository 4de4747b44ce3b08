import QtQuick
import Nimbril

// A short text whose backtick spans show as code: the monospaced font on a faint rounded chip,
// 2 points of padding either side. It wraps word by word (a code span never breaks), runs
// 4 points apart, and shows at most `maxLines` lines: lines past them are cut off by the
// frame, without an ellipsis. `fontSize` is the size of `font`, for the line limit.
Item {
    id: root

    property string text
    property font font
    property real fontSize: font.pixelSize
    property color color: NotchPalette.primary
    property int maxLines: 1

    implicitWidth: flow.implicitWidth
    implicitHeight: Math.min(flow.implicitHeight, InlineCode.maxHeight(maxLines, fontSize))
    clip: true

    InlineFlow {
        id: flow
        objectName: "inlineFlow"
        width: root.width
        spacing: 4

        Repeater {
            model: InlineCode.runs(root.text)

            Item {
                id: run
                required property var modelData
                readonly property bool code: modelData.code

                objectName: code ? "codeRun" : "plainRun"
                implicitWidth: word.implicitWidth + (code ? 4 : 0)
                // A word stands 1.2 × the font size high, the line height the line limit
                // counts with, whatever the font's own line spacing; its glyphs stay centred.
                implicitHeight: code ? word.implicitHeight : root.fontSize * 1.2

                Rectangle {
                    visible: run.code
                    anchors.fill: parent
                    radius: 6
                    color: NotchPalette.fill
                    antialiasing: true
                }
                Text {
                    id: word
                    x: run.code ? 2 : 0
                    y: (run.height - implicitHeight) / 2
                    text: run.modelData.text
                    font: run.code ? Typography.mono : root.font
                    color: root.color
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
