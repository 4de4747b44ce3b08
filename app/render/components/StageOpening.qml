import QtQuick
import Nimbril

// Makes a stage's whole area a plain button when the stage has a link: a click hands the link
// to the module's opener (which opens http and https only), and resting on it shows the
// link's host. A stage without a link is left alone.
MouseArea {
    id: root

    property string url
    readonly property string help: Pipeline.linkHelp(url)

    anchors.fill: parent
    enabled: url !== ""
    hoverEnabled: enabled
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    onClicked: Pipeline.open(url)

    NotchTip {
        shown: root.containsMouse && root.help !== ""
        text: root.help
    }
}
