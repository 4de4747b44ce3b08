import QtQuick
import Nimbril

// The tools kept in the tray under the list, each opening its tool, and All Tools when the tray
// does not hold every tool.
Row {
    id: root

    required property OpenPanelPresenter presenter

    spacing: 6

    Repeater {
        model: root.presenter.trayTools
        delegate: TrayButton {
            required property var modelData
            objectName: "trayTool"
            symbol: modelData.icon
            title: modelData.title
            onClicked: root.presenter.openTool(modelData.id)
        }
    }

    TrayButton {
        objectName: "allTools"
        visible: root.presenter.showsAllTools
        symbol: "square.grid.2x2"
        title: qsTr("All Tools")
        onClicked: root.presenter.openTool("nimbril.all-tools")
    }

    component TrayButton: MouseArea {
        id: button
        property string symbol
        property string title
        implicitWidth: 30
        implicitHeight: 30
        Accessible.role: Accessible.Button
        Accessible.name: title
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: NotchPalette.fill
        }
        SymbolImage {
            anchors.centerIn: parent
            symbol: button.symbol
            size: 14
            color: NotchPalette.secondary
        }
    }
}
