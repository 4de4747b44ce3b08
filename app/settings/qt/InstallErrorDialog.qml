import QtQuick
import QtQuick.Controls.Fusion

// "Couldn’t Install Extension" with the failure's own sentence; OK is its only button.
Dialog {
    id: dialog

    property string message

    objectName: "installErrorDialog"
    modal: true
    width: 360
    title: "Couldn\u2019t Install Extension"
    visible: message !== ""
    standardButtons: Dialog.Ok

    Label {
        objectName: "installErrorMessage"
        width: parent.width
        text: dialog.message
        wrapMode: Text.Wrap
    }
}
