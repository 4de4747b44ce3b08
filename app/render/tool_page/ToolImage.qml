import QtQuick
import Nimbril

// ToolImage: a picture's preview (within 140 × 140 points, sharp pixels, on white) beside its
// buttons: Copy Image, Copy SVG when an SVG lies beside it, then Save… for a picture the tool
// made or Show in Files for one found elsewhere. Each confirms in its own title for a moment.
Item {
    id: root

    required property var block
    property QtObject page: null
    property string copied

    objectName: "toolImage"

    // The dialog answers later; only a written copy confirms.
    Connections {
        target: root.page
        ignoreUnknownSignals: true
        function onSaved(path) {
            if (path === root.block.path)
                root.confirm("saved");
        }
    }
    implicitHeight: Math.max(preview.visible ? preview.height : 0, buttons.implicitHeight)

    Timer {
        id: confirmation
        interval: 1200
        onTriggered: root.copied = ""
    }
    function confirm(mark) {
        root.copied = mark;
        confirmation.restart();
    }

    Rectangle {
        id: preview
        objectName: "imagePreview"
        visible: picture.status === Image.Ready
        anchors.bottom: parent.bottom
        width: picture.paintedWidth
        height: picture.paintedHeight
        radius: 6
        color: "white"
        clip: true
        Image {
            id: picture
            width: 140
            height: 140
            source: root.block.url
            fillMode: Image.PreserveAspectFit
            smooth: false
            asynchronous: !ViewEnvironment.isStaticRender
        }
    }

    Column {
        id: buttons
        x: preview.visible ? preview.width + 8 : 0
        anchors.bottom: parent.bottom
        spacing: 6
        ToolButton {
            title: root.copied === "image" ? "Copied" : "Copy Image"
            onPressed: {
                if (root.page && root.page.copyImage(root.block.path))
                    root.confirm("image");
            }
        }
        ToolButton {
            visible: root.block.svg !== ""
            title: root.copied === "svg" ? "Copied" : "Copy SVG"
            onPressed: {
                if (root.page && root.page.copySVG(root.block.svg))
                    root.confirm("svg");
            }
        }
        ToolButton {
            visible: root.block.generated
            title: root.copied === "saved" ? "Saved" : "Save…"
            onPressed: if (root.page) root.page.save(root.block.path)
        }
        ToolButton {
            visible: !root.block.generated
            title: "Show in Files"
            onPressed: if (root.page) root.page.reveal(root.block.path)
        }
    }
}
