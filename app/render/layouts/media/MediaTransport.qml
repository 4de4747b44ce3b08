import QtQuick
import Nimbril

// The card's actions as plain symbol buttons, primary ones larger and brighter. A press sends
// the action as it is, with no confirmation and no reply: the producer answers with a new card.
Row {
    id: root

    required property vesk vesk
    property real size: 11
    // Undefined for 1.3 × size.
    property var gap: undefined

    readonly property QtObject interactions: ViewEnvironment.interactions

    spacing: MediaViews.transportGap(size, gap)

    Repeater {
        model: MediaViews.transport(root.vesk, root.size)
        Item {
            required property var modelData
            objectName: "transportButton"
            anchors.verticalCenter: parent.verticalCenter
            width: modelData.frame
            height: modelData.frame
            Accessible.role: Accessible.Button
            Accessible.name: modelData.action.label
            Accessible.onPressAction: hit.clicked(null)

            SymbolImage {
                objectName: "transportSymbol"
                anchors.centerIn: parent
                symbol: parent.modelData.symbol
                size: parent.modelData.symbolSize
                color: parent.modelData.isPrimary ? NotchPalette.primary : NotchPalette.secondary
            }
            MouseArea {
                id: hit
                anchors.fill: parent
                onClicked: if (root.interactions)
                    root.interactions.perform(root.vesk, parent.modelData.action)
            }
        }
    }
}
