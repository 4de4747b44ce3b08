import QtQuick
import Nimbril

// The tools kept in the tray as words under the list, as many as fit its width, each opening its
// tool; All Tools at the far right while some tool is not kept or does not fit.
Item {
    id: root

    required property OpenPanelPresenter presenter
    // The notch's view model: its keyboard stop shows as the selected word.
    property QtObject model
    readonly property string selectedID: model ? model.selectedToolID : ""

    implicitWidth: words.implicitWidth + (allTools.visible ? 2 + allTools.implicitWidth : 0)
    implicitHeight: 30

    Row {
        id: words
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Repeater {
            model: root.presenter.trayTools
            delegate: TrayWord {
                required property var modelData
                objectName: "trayTool"
                title: modelData.title
                wordID: modelData.id
                restingColor: NotchPalette.secondary
                isSelected: root.selectedID === modelData.id
                onOpened: id => root.presenter.openTool(id)
            }
        }
    }

    TrayWord {
        id: allTools
        objectName: "allTools"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.presenter.showsAllTools
        title: qsTr("All Tools")
        wordID: "nimbril.all-tools"
        restingColor: NotchPalette.tertiary
        isSelected: root.selectedID === wordID
        onOpened: id => root.presenter.openTool(id)
    }
}
