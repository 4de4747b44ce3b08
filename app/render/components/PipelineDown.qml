import QtQuick
import Nimbril

// The stepper's stages one per 26-point line: the glyph in a 16-point column whose half-links
// join into one vertical line through all glyphs, the name (cut in its middle), and the detail
// at the trailing end; then "+N more" under the names for the stages left out.
Column {
    id: root

    required property var stages
    required property bool dimmed
    required property int hidden

    readonly property int count: stages ? stages.length : 0

    Repeater {
        model: root.count

        Item {
            id: line
            required property int index
            readonly property stage stage: root.stages[index]
            readonly property downRowWidths widths: Pipeline.downRow(width, name.implicitWidth,
                                                                     stage.hasDetail ? detail.implicitWidth : -1)

            objectName: "downRow"
            width: root.width
            height: 26

            Item {
                width: 16
                height: parent.height

                StageLink {
                    objectName: "downLinkIn"
                    x: 7
                    width: 2
                    height: parent.height / 2
                    lit: Pipeline.linkLit(root.stages, line.index - 1)
                    opacity: line.index === 0 ? 0 : root.dimmed ? 0.4 : 1
                }
                StageLink {
                    objectName: "downLinkOut"
                    x: 7
                    y: parent.height / 2
                    width: 2
                    height: parent.height / 2
                    lit: Pipeline.linkLit(root.stages, line.index)
                    opacity: line.index === root.count - 1 ? 0 : root.dimmed ? 0.4 : 1
                }
                StageGlyph {
                    objectName: "downGlyph"
                    anchors.centerIn: parent
                    veskState: line.stage.state
                    size: 14
                    dimmed: root.dimmed
                }
            }

            Text {
                id: name
                objectName: "stageName"
                x: 22
                width: line.widths.name
                anchors.verticalCenter: parent.verticalCenter
                text: line.stage.name
                font: Typography.label
                color: Pipeline.nameColor(line.stage)
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
            Text {
                id: detail
                objectName: "stageDetail"
                visible: line.stage.hasDetail
                x: line.width - line.widths.detail
                width: line.widths.detail
                anchors.verticalCenter: parent.verticalCenter
                text: line.stage.detail
                font: Typography.caption
                color: Pipeline.detailColor(line.stage.state, root.dimmed)
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                Accessible.ignored: true
            }

            StageOpening {
                objectName: "stageOpening"
                url: line.stage.url
            }
        }
    }

    Text {
        objectName: "downHidden"
        visible: root.hidden > 0
        leftPadding: 22
        topPadding: 2
        text: Pipeline.hiddenCountMore(root.hidden)
        font: Typography.caption
        color: NotchPalette.tertiary
        textFormat: Text.PlainText
        Accessible.ignored: true
    }
}
