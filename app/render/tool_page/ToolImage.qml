import QtQuick
import Nimbril

// ToolImage: a picture's preview (whole within 140 × 140 points, sharp pixels, on white,
// rounded; dragged out or clicked to show it in Files) beside its buttons: Copy Image, Copy SVG when an SVG lies beside it, then Save… for a picture the tool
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

    // The picture scaled to fit 140 × 140 whole, keeping its proportions, and the box drawn
    // just around it.
    readonly property real fit: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                ? Math.min(140 / picture.implicitWidth, 140 / picture.implicitHeight) : 0

    Rectangle {
        id: preview
        objectName: "imagePreview"
        visible: picture.status === Image.Ready && root.fit > 0
        anchors.bottom: parent.bottom
        width: Math.round(picture.implicitWidth * root.fit)
        height: Math.round(picture.implicitHeight * root.fit)
        color: "white"
        Image {
            id: picture
            objectName: "imagePicture"
            anchors.fill: parent
            source: root.block.url
            fillMode: Image.Stretch
            smooth: false
            asynchronous: !ViewEnvironment.isStaticRender
        }
        // Rounded by corner pieces in the colour behind the block.
        Repeater {
            model: 4
            delegate: Item {
                id: corner
                required property int index
                readonly property real radius: 6
                readonly property bool atRight: index % 2 === 1
                readonly property bool atBottom: index >= 2
                objectName: "imageCorner"
                width: radius
                height: radius
                x: atRight ? preview.width - width : 0
                y: atBottom ? preview.height - height : 0
                clip: true
                Rectangle {
                    readonly property real band: corner.radius
                    width: 2 * (corner.radius + band)
                    height: width
                    x: corner.atRight ? corner.width + band - width : -band
                    y: corner.atBottom ? corner.height + band - height : -band
                    radius: corner.radius + band
                    color: "transparent"
                    border.width: band
                    border.color: NotchPalette.stage
                }
            }
        }
        // Dragged out it carries the file; a click shows it in Files.
        Loader {
            anchors.fill: parent
            active: !ViewEnvironment.isStaticRender
            sourceComponent: FileDragArea {
                objectName: "imageDrag"
                files: [root.block.path]
                onDragOutBegan: {
                    const bundle = ViewEnvironment.interactions;
                    if (bundle)
                        bundle.dragOut(true);
                    finished = accepted => {
                        if (bundle)
                            bundle.dragOut(false);
                    };
                }
            }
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
