import QtQuick
import Nimbril

// The stepper's stages side by side in equal columns: each a 16-point track (the glyph over
// two half-links that join with the neighbours' into one line) above the stage's name and
// detail, centred and cut to one line each.
Row {
    id: root

    required property var stages
    required property bool dimmed

    readonly property int count: stages ? stages.length : 0

    Repeater {
        model: root.count

        Item {
            id: column
            required property int index
            readonly property stage stage: root.stages[index]

            objectName: "acrossColumn"
            width: root.count > 0 ? root.width / root.count : 0
            implicitHeight: parts.implicitHeight

            Column {
                id: parts
                width: parent.width
                spacing: 4

                Item {
                    width: parent.width
                    height: 16

                    StageLink {
                        objectName: "acrossLinkIn"
                        y: 7
                        width: parent.width / 2
                        height: 2
                        lit: Pipeline.linkLit(root.stages, column.index - 1)
                        opacity: column.index === 0 ? 0 : root.dimmed ? 0.4 : 1
                    }
                    StageLink {
                        objectName: "acrossLinkOut"
                        x: parent.width / 2
                        y: 7
                        width: parent.width / 2
                        height: 2
                        lit: Pipeline.linkLit(root.stages, column.index)
                        opacity: column.index === root.count - 1 ? 0 : root.dimmed ? 0.4 : 1
                    }
                    StageGlyph {
                        objectName: "acrossGlyph"
                        anchors.centerIn: parent
                        veskState: column.stage.state
                        size: 16
                        dimmed: root.dimmed
                    }
                }

                Column {
                    x: 2
                    width: parent.width - 4
                    spacing: 1

                    Text {
                        objectName: "stageName"
                        width: parent.width
                        text: column.stage.name
                        font: Typography.label
                        color: Pipeline.nameColor(column.stage)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                    Text {
                        objectName: "stageDetail"
                        visible: column.stage.hasDetail
                        width: parent.width
                        text: column.stage.detail
                        font: Typography.caption
                        color: Pipeline.detailColor(column.stage.state, root.dimmed)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                }
            }

            StageOpening {
                objectName: "stageOpening"
                url: column.stage.url
            }
        }
    }
}
