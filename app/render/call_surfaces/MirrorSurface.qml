import QtQuick
import Nimbril

// MirrorSurface: the camera mirror on its tool page, 230 points tall and as wide as the page:
// the live picture, or a message panel saying why there is none with the button that helps.
// Coming on screen starts the camera (never in a still render); being hidden, with the panel
// too, or going releases it.
Item {
    id: root

    // A MirrorSurfacePresenter.
    required property QtObject presenter

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property bool onScreen: visible && !isStatic

    objectName: "mirrorSurface"
    implicitHeight: 230
    height: 230

    function follow() {
        if (!presenter || isStatic)
            return;
        if (onScreen)
            presenter.appear();
        else
            presenter.disappear();
    }
    onOnScreenChanged: follow()
    onPresenterChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: {
        if (presenter && !isStatic)
            presenter.disappear();
    }

    // The preview is loaded by address: it imports Qt Multimedia, whose libraries then load only
    // when a picture is first shown, not whenever a page that could hold the mirror is made.
    Loader {
        objectName: "mirrorPictureSlot"
        anchors.fill: parent
        active: root.presenter !== null && root.presenter.showsPicture
        source: "CameraPreview.qml"
        onLoaded: item.session = Qt.binding(() => root.presenter ? root.presenter.captureSession : null)
    }

    Rectangle {
        objectName: "mirrorMessagePanel"
        visible: root.presenter !== null && !root.presenter.showsPicture
        anchors.fill: parent
        radius: 14
        color: NotchPalette.fill

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8

            SymbolImage {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "mirrorSymbol"
                symbol: "person.crop.square"
                size: 28
                color: NotchPalette.tertiary
            }
            Text {
                objectName: "mirrorMessage"
                width: parent.width
                text: root.presenter ? root.presenter.message : ""
                font: Typography.body
                color: NotchPalette.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            ToolButton {
                objectName: "mirrorButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: title !== ""
                title: root.presenter ? root.presenter.buttonTitle : ""
                primary: true
                onPressed: root.presenter.pressButton()
            }
        }
    }
}
