import QtQuick
import Nimbril

// What makes a drop page's target take drags of files: entering and leaving mark it in the
// session, a drop hands the dragged addresses to the presenter. Absent in a static render.
DropArea {
    id: root

    required property string targetID
    required property QtObject presenter

    objectName: "dropTargetArea"
    enabled: !ViewEnvironment.isStaticRender
    keys: ["text/uri-list"]

    onEntered: root.presenter.enter(root.targetID)
    onExited: root.presenter.exit(root.targetID)
    onDropped: drop => {
        const items = [];
        for (let i = 0; i < drop.urls.length; ++i)
            items.push(String(drop.urls[i]));
        const taken = root.presenter.perform(root.targetID, drop.hasUrls, items);
        if (taken)
            drop.acceptProposedAction();
        drop.accepted = taken;
    }
}
