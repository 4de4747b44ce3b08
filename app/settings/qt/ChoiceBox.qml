import QtQuick
import QtQuick.Controls.Fusion

// The settings' combo box. The rows of its list exist only while the list is open: rows a closed
// list kept would go with their pane after the combo box itself, and Qt's accessibility bridge,
// which reads every item that changes while a screen reader listens, fails on them half gone. It
// closes its list when it is hidden, as a pane is before it goes. It is named by its row's label,
// as a person reads the form, not by the value it shows.
ComboBox {
    id: control

    // What its row says it is.
    property string label

    Accessible.name: label
    Component.onCompleted: popup.contentItem.model = Qt.binding(() => popup.visible ? control.delegateModel : null)
    onVisibleChanged: if (!visible) popup.close()
}
