import QtQuick
import Nimbril

// FileDropTarget: takes drops of files (text/uri-list) as copies; absent in a static render.
// The dropped items pass the file-address rule (file addresses only, one per cleaned path, in
// order as read) and go to `accept`, a function from a list of file URLs to whether the drop
// was taken. `isTargeted` is true while a drag with files hovers.
DropArea {
    id: root

    property var accept: urls => false
    readonly property bool isTargeted: containsDrag

    objectName: "fileDropTarget"
    enabled: !ViewEnvironment.isStaticRender
    keys: ["text/uri-list"]

    onDropped: drop => {
        const items = [];
        for (let i = 0; i < drop.urls.length; ++i)
            items.push(String(drop.urls[i]));
        const taken = root.accept(ToolControls.fileURLsOf(items));
        if (taken)
            drop.acceptProposedAction();
        drop.accepted = taken;
    }
}
