import QtQuick
import Nimbril

// A pipeline in one line for tight places: each stage's glyph, joined by short links that
// light once the stage before succeeded, then "+N" for the stages left out. One glyph high;
// spoken as one summary.
Item {
    id: root

    property var stages: []
    property real glyph: 10
    property real link: 8
    property bool dimmed: false
    property int hidden: 0

    readonly property int count: stages ? stages.length : 0

    implicitWidth: row.implicitWidth
    implicitHeight: glyph
    // What a screen reader says for the whole pipeline; the parts inside are not read.
    readonly property string summary: Pipeline.description(stages, hidden)

    Accessible.role: Accessible.StaticText
    Accessible.name: summary

    Row {
        id: row
        height: root.glyph
        spacing: 0

        Repeater {
            model: root.count

            Row {
                id: step
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                StageLink {
                    objectName: "stripLink"
                    visible: step.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.link
                    height: Math.max(root.glyph * 0.15, 1)
                    lit: Pipeline.linkLit(root.stages, step.index - 1)
                    dimmed: root.dimmed
                }
                StageGlyph {
                    objectName: "stripGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    veskState: root.stages[step.index].state
                    size: root.glyph
                    dimmed: root.dimmed
                }
            }
        }

        Text {
            objectName: "stripHidden"
            visible: root.hidden > 0
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Math.max(root.link * 0.6, 3)
            text: Pipeline.hiddenCount(root.hidden)
            font: root.glyph >= 10 ? Typography.caption : Typography.micro
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
