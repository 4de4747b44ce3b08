import QtQuick
import Nimbril

// ToolFileWell: the control of a file field: a rounded well that takes dropped files of the
// field's `types` (uniform type identifiers) or asks for a choice (`chooseRequested`; the owner
// runs the open panel and stores what was chosen). Empty: 40 points high with a
// dashed outline, the prompt and "Choose…"; one file: its thumbnail, name and kind; more: up to
// six thumbnails (five and "+N" beyond), the count and total size. `edited` gives the whole new
// list of file URLs on every drop, choice, move, removal or Clear. A refused drop shows why in
// amber for three seconds while the well is empty.
Rectangle {
    id: root

    property var types: []
    property bool multiple: false
    property var placeholder
    property var files: []
    property string refusal

    signal edited(var files)
    signal chooseRequested

    readonly property bool empty: files.length === 0
    readonly property color amber: Qt.rgba(1.0, 0.73, 0.2, 1)

    function take(urls) {
        const outcome = ToolControls.drop(urls, root.types, root.multiple, root.files);
        if (!outcome.taken) {
            root.refusal = ToolControls.refusal(urls);
            refusalTimer.restart();
            return false;
        }
        root.edited(outcome.files);
        return true;
    }
    // A thumbnail's menu: a lone file's only shows it in Files; a strip's also moves and removes.
    function showMenu(index, owner) {
        const bundle = ViewEnvironment.interactions;
        if (!bundle)
            return;
        const url = root.files[index];
        if (root.files.length === 1) {
            bundle.popUpChoice([qsTr("Show in Files")], -1, owner, chosen => ToolControls.revealFile(url));
            return;
        }
        const titles = [qsTr("Move Left"), qsTr("Move Right"), "", qsTr("Show in Files"), qsTr("Remove")];
        // Nothing moves past the ends.
        const disabled = [];
        if (index === 0)
            disabled.push(0);
        if (index === root.files.length - 1)
            disabled.push(1);
        bundle.popUpChoice(titles, -1, owner, chosen => {
            if (chosen === 0 || chosen === 1)
                root.edited(ToolControls.moving(root.files, index, chosen === 0 ? -1 : 1));
            else if (chosen === 3)
                ToolControls.revealFile(url);
            else if (chosen === 4)
                root.edited(ToolControls.removing(root.files, index));
        }, disabled);
    }

    objectName: "toolFileWell"
    implicitWidth: 320
    implicitHeight: empty ? 40 : 50
    radius: 10
    color: drops.isTargeted ? NotchPalette.fillStrong : NotchPalette.fill
    Accessible.role: Accessible.Grouping
    Accessible.name: empty ? qsTr("No files") : files.length === 1 ? ToolControls.fileName(files[0]) : ToolControls.countText(files)

    DashedOutline {
        objectName: "wellOutline"
        anchors.fill: parent
        radius: root.radius
        lineWidth: 1
        dash: root.empty ? 3 : 0
        gap: 3
        color: drops.isTargeted ? NotchPalette.secondary : NotchPalette.hairline
    }
    FileDropTarget {
        id: drops
        anchors.fill: parent
        accept: urls => root.take(urls)
    }
    Timer {
        id: refusalTimer
        interval: 3000
        onTriggered: root.refusal = ""
    }

    Row {
        objectName: "wellEmpty"
        visible: root.empty
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.down.doc"
            size: 14
            color: NotchPalette.tertiary
        }
        Text {
            objectName: "wellPrompt"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 16 - 14 - choose.width - 16)
            text: root.refusal.length > 0 ? root.refusal : ToolControls.wellPrompt(root.multiple, root.placeholder)
            font: Typography.body
            color: root.refusal.length > 0 ? root.amber : NotchPalette.secondary
            elide: Text.ElideMiddle
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        TextButton {
            id: choose
            objectName: "wellChoose"
            title: qsTr("Choose…")
            tint: NotchPalette.primary
            onActivated: root.chooseRequested()
        }
    }

    Item {
        visible: !root.empty
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7

        Row {
            id: shown
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.files.length === 1 ? 8 : 4
            Repeater {
                model: ToolControls.shownCount(root.files.length)
                delegate: FileThumbnail {
                    required property int index
                    objectName: "wellThumbnail"
                    anchors.verticalCenter: parent.verticalCenter
                    url: root.files[index] || ""
                    side: 34
                    MouseArea {
                        id: thumbnailArea
                        anchors.fill: parent
                        acceptedButtons: Qt.RightButton
                        hoverEnabled: true
                        onClicked: root.showMenu(parent.index, parent)
                        NotchTip {
                            shown: thumbnailArea.containsMouse && root.files.length > 1
                            text: ToolControls.fileName(root.files[thumbnailArea.parent.index] || "")
                        }
                    }
                }
            }
            Rectangle {
                objectName: "wellOverflow"
                visible: ToolControls.overflow(root.files.length) > 0
                width: 34
                height: 34
                radius: 6.8
                color: NotchPalette.fill
                Text {
                    anchors.centerIn: parent
                    text: ToolControls.overflowText(root.files.length)
                    font: Typography.caption
                    color: NotchPalette.secondary
                    textFormat: Text.PlainText
                }
            }
            Column {
                visible: root.files.length === 1
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, root.width - 14 - 34 - 8 - trailing.width - 6)
                spacing: 1
                Text {
                    objectName: "wellFileName"
                    width: parent.width
                    text: root.files.length === 1 ? ToolControls.fileName(root.files[0]) : ""
                    font: Typography.label
                    color: NotchPalette.primary
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "wellCaption"
                    width: parent.width
                    text: root.files.length === 1 ? ToolControls.caption(root.files[0]) : ""
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
        }
        Column {
            visible: root.files.length > 1
            anchors.right: trailing.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "wellCount"
                anchors.right: parent.right
                text: root.files.length > 1 ? ToolControls.countText(root.files) : ""
                font: Typography.label
                color: NotchPalette.primary
                textFormat: Text.PlainText
            }
            Text {
                anchors.right: parent.right
                text: root.files.length > 1 ? ToolControls.totalSizeText(root.files) : ""
                font: Typography.caption
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
            }
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            TextButton {
                objectName: "wellAdd"
                visible: root.multiple
                title: qsTr("Add…")
                tint: NotchPalette.secondary
                onActivated: root.chooseRequested()
            }
            MouseArea {
                objectName: "wellClear"
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Clear")
                onClicked: root.edited([])
                activeFocusOnTab: visible
                Keys.onSpacePressed: root.edited([])
                Keys.onReturnPressed: root.edited([])
                Keys.onEnterPressed: root.edited([])
                FocusRing {}
                SymbolImage {
                    anchors.centerIn: parent
                    symbol: "xmark.circle.fill"
                    size: 13
                    color: NotchPalette.tertiary
                }
            }
        }
    }

    component TextButton: MouseArea {
        property string title
        property color tint
        signal activated

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: label.implicitWidth
        height: label.implicitHeight + 4
        Accessible.role: Accessible.Button
        Accessible.name: title
        onClicked: activated()
        activeFocusOnTab: visible
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        FocusRing { radius: 6 }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: parent.title
            font: Typography.button
            color: parent.tint
            textFormat: Text.PlainText
        }
    }
}
