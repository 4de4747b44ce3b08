import QtQuick
import QtQuick.Controls.Fusion
import Nimbril

// The settings' combo box. The rows of its list exist only while the list is open: rows a closed
// list kept would go with their pane after the combo box itself, and Qt's accessibility bridge,
// which reads every item that changes while a screen reader listens, fails on them half gone. It
// closes its list when it is hidden, as a pane is before it goes. It is named by its row's label,
// as a person reads the form, not by the value it shows.
ComboBox {
    id: control

    // What its row says it is.
    property string label
    // True from the moment its list closes with the keys still here until they go or the list
    // opens again: the rows spoke last, so the combo box is said again.
    property bool listClosedUnderKeys: false

    Accessible.name: label
    KeyboardFocus.selected: listClosedUnderKeys
    Component.onCompleted: popup.contentItem.model = Qt.binding(() => popup.visible ? control.delegateModel : null)
    onVisibleChanged: if (!visible) popup.close()
    onActiveFocusChanged: if (!activeFocus) listClosedUnderKeys = false

    // The style's row, which also says itself while the arrows highlight it in the open list: Qt's
    // bridge tells a screen reader nothing of the highlight, and the keys stay on the combo box.
    delegate: MenuItem {
        width: ListView.view.width
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
                               : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: control.highlightedIndex === index
        hoverEnabled: control.hoverEnabled
        KeyboardFocus.selected: highlighted && control.popup.opened
    }

    Connections {
        target: control.popup
        function onAboutToShow() { control.listClosedUnderKeys = false }
        function onClosed() { control.listClosedUnderKeys = control.activeFocus }
    }
}
