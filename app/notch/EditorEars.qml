import QtQuick
import Nimbril

// The editor's top row, level with the notch: the draft's left and right ear items as chips on
// either side of a gap 6 pt wider than the notch, each ear hugging the notch inside its outline.
Item {
    id: ears

    required property QtObject editor
    required property Item editorView
    required property size notchSize

    height: Math.max(notchSize.height, 32)

    // The live cards' chips by key, from the editor's content when it has one.
    readonly property var liveChips: editor.content ? editor.content.earChips : ({})

    component Zone: Item {
        id: ear
        required property string side
        readonly property bool isLeft: side === "left"
        readonly property var items: isLeft ? ears.editor.leftItems : ears.editor.rightItems
        readonly property bool isTarget: ears.editor.targetZone === side
        readonly property bool isAvailable: isLeft ? ears.editor.leftAvailable : ears.editor.rightAvailable

        objectName: isLeft ? "editorLeftEar" : "editorRightEar"
        width: (ears.width - 40 - ears.notchSize.width - 6) / 2
        height: ears.height

        Component.onCompleted: ears.editorView.registerZone(side, ear)
        Component.onDestruction: ears.editorView.unregisterZone(side)

        DropZoneOutline {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: 3
            isTarget: ear.isTarget
            isAvailable: ear.isAvailable
            showsAtRest: true
        }

        // The first rendering whose natural width fits: full chips, icon-only chips, then
        // icon-only chips packed tight and clipped on the side away from the notch.
        FirstThatFits {
            id: renderings
            objectName: "earRenderings"
            x: 6
            width: parent.width - 12
            anchors.verticalCenter: parent.verticalCenter

            EditorChipRow {
                objectName: "earRenderingFull"
                zone: ear
                editor: ears.editor
                editorView: ears.editorView
                liveChips: ears.liveChips
            }
            EditorChipRow {
                objectName: "earRenderingCompact"
                zone: ear
                editor: ears.editor
                editorView: ears.editorView
                liveChips: ears.liveChips
                compact: true
            }
            FitWidth {
                objectName: "earRenderingTight"
                trailing: ear.isLeft
                clip: true
                EditorChipRow {
                    zone: ear
                    editor: ears.editor
                    editorView: ears.editorView
                    liveChips: ears.liveChips
                    compact: true
                    tight: true
                }
            }
        }

        Text {
            visible: ear.items.length === 0 && !ear.isTarget
            anchors.verticalCenter: parent.verticalCenter
            x: ear.isLeft ? parent.width - width - 6 : 6
            text: ear.isLeft ? "Left ear" : "Right ear"
            font: Typography.caption
            color: NotchPalette.tertiary
        }
    }

    Zone { side: "left"; x: 20 }
    Zone { side: "right"; x: ears.width - 20 - width }
}
