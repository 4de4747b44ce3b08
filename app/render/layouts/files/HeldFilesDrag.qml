import QtQuick
import Nimbril

// Laid over a view of held files, it drags `files` out of the notch and reports an accepted
// drop to the card's producer as "delivered", with the paths one a line. A click shows the
// files in the file manager. Nothing is laid in a static render.
Item {
    id: root

    required property vesk vesk
    property var files: []
    property string tooltip

    objectName: "heldFilesDrag"

    HoverHandler {
        id: hover
        enabled: root.tooltip !== ""
    }
    NotchTip {
        shown: hover.hovered && root.tooltip !== ""
        text: root.tooltip
    }

    Loader {
        anchors.fill: parent
        active: !ViewEnvironment.isStaticRender
        sourceComponent: FileDragArea {
            objectName: "fileDragArea"
            files: root.files
            // Everything the drag's end needs is taken now: this view may be gone by then, and
            // the notch must still be let go and the producer told of the delivery.
            onDragOutBegan: {
                const bundle = ViewEnvironment.interactions;
                const card = root.vesk;
                const action = Files.deliveredAction();
                const text = Files.deliveredText(root.files);
                if (bundle)
                    bundle.dragOut(true);
                finished = accepted => {
                    if (!bundle)
                        return;
                    bundle.dragOut(false);
                    if (accepted)
                        bundle.perform(card, action, text);
                };
            }
        }
    }
}
