import QtQuick
import Nimbril

// The line over a list or score hero: the card's icon and title when the hero names itself,
// then the state's mark when `showsMark`. Nothing at all when neither shows.
Row {
    id: root

    required property vesk vesk
    property bool namesItself: ViewEnvironment.heroNamesItself
    property bool showsMark: true

    readonly property bool showsTitle: namesItself
    readonly property bool marks: showsMark && VeskState.markSymbol(vesk.state) !== ""

    visible: showsTitle || marks
    spacing: 4

    VeskIcon {
        visible: root.showsTitle
        anchors.verticalCenter: parent.verticalCenter
        vesk: root.vesk
        size: 11
    }

    Text {
        objectName: "heroTitle"
        visible: root.showsTitle
        anchors.verticalCenter: parent.verticalCenter
        text: root.vesk.title
        textFormat: Text.PlainText
        font: Typography.label
        color: NotchPalette.secondary
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    StateMark {
        objectName: "heroMark"
        visible: root.marks
        anchors.verticalCenter: parent.verticalCenter
        veskState: root.vesk.state
        size: 12
    }
}
