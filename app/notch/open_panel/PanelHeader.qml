import QtQuick
import Nimbril

// The strip level with the notch: during a drop the dropped files' symbol and count (the run's
// tool once one runs), else Back with the open page's heading, or the search pill, on the left;
// a clear gap as wide as the notch; the settings button on the right.
Item {
    id: root

    required property OpenPanelPresenter presenter
    property real notchWidth: 0
    readonly property real sideWidth: Math.max(0, (width - notchWidth) / 2)
    readonly property bool dropping: shows.dropping

    // What the header shows: what the presenter told when the open panel last took it, which it
    // does for the page drawn, so the header turns with the page and stands while a page leaves.
    QtObject {
        id: shows
        property bool dropping: false
        property bool hasHeading: false
        property string heading: ""
        property string dropTitle: ""
        property string dropIcon: ""
    }
    function take() {
        shows.dropping = root.presenter.page === OpenPanelPresenter.Drop;
        shows.hasHeading = root.presenter.hasHeading;
        shows.heading = root.presenter.heading;
        shows.dropTitle = root.presenter.dropPage.headerTitle;
        shows.dropIcon = root.presenter.dropPage.headerIcon;
    }
    Component.onCompleted: take()

    Item {
        objectName: "headerLeading"
        width: root.sideWidth
        height: root.height

        Row {
            objectName: "dropHeader"
            visible: root.dropping && shows.dropTitle !== ""
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            SymbolImage {
                objectName: "dropHeaderSymbol"
                anchors.verticalCenter: parent.verticalCenter
                symbol: shows.dropIcon
                size: 12
                color: NotchPalette.secondary
            }
            Text {
                objectName: "dropHeaderTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, root.sideWidth - 18))
                text: shows.dropTitle
                font: Typography.title
                color: NotchPalette.primary
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        MouseArea {
            id: back
            objectName: "backButton"
            visible: shows.hasHeading && !root.dropping
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(backLabel.implicitWidth, parent.width)
            height: backLabel.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back from ") + shows.heading
            // Hidden, it is not read at all (a hidden item stays in the tree otherwise).
            Accessible.ignored: !visible
            onClicked: root.presenter.back()
            Row {
                id: backLabel
                spacing: 6
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.left"
                    size: 11
                    color: NotchPalette.tertiary
                }
                Text {
                    objectName: "heading"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, root.sideWidth - 20)
                    text: shows.heading
                    font: Typography.title
                    color: NotchPalette.primary
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(Typography.title.pixelSize * 0.85)
                    elide: Text.ElideRight
                }
            }
        }

        MouseArea {
            objectName: "searchPill"
            visible: !shows.hasHeading && !root.dropping
            anchors.verticalCenter: parent.verticalCenter
            width: 116
            height: 22
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Search")
            Accessible.ignored: !visible
            onClicked: root.presenter.beginSearch()
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: NotchPalette.fill
            }
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: 10
                    color: NotchPalette.tertiary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Search")
                    font: Typography.body
                    color: NotchPalette.tertiary
                }
            }
        }
    }

    MouseArea {
        objectName: "settingsButton"
        x: root.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        enabled: !root.dropping
        opacity: enabled ? 1 : 0
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Settings")
        onClicked: {
            const bundle = ViewEnvironment.interactions;
            if (bundle)
                bundle.openNotchMenu();
        }
        SymbolImage {
            anchors.centerIn: parent
            symbol: "gearshape"
            size: 13
            color: NotchPalette.secondary
        }
    }
}
