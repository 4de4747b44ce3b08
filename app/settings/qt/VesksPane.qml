import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril
import QtQuick.Templates as T

// The Vesks pane: the built-in sources and the extensions in a sidebar (200 to 300 pt wide),
// and the selected one's page beside it.
RowLayout {
    id: vesksPane

    required property QtObject vesks

    spacing: 0
    Component.onCompleted: vesks.shown = true
    Component.onDestruction: if (vesks) vesks.shown = false

    ColumnLayout {
        Layout.minimumWidth: 200
        Layout.preferredWidth: 240
        Layout.maximumWidth: 300
        Layout.fillHeight: true
        spacing: 0

        Label {
            objectName: "runtimeBanner"
            visible: vesksPane.vesks.runtimeBanner.length > 0
            text: "\u26A0 " + vesksPane.vesks.runtimeBanner
            color: "#ff9500"
            font.pixelSize: 11
            wrapMode: Text.Wrap
            padding: 8
            Layout.fillWidth: true
        }
        ListView {
            id: list
            objectName: "vesksList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 1
            model: vesksPane.vesks.rows
            delegate: ColumnLayout {
                required property var modelData
                width: ListView.view.width
                spacing: 0
                Label {
                    visible: modelData.header.length > 0
                    text: modelData.header
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: vesksPane.palette.placeholderText
                    leftPadding: 12
                    topPadding: 10
                    bottomPadding: 4
                }
                VeskRow {
                    modelData: parent.modelData
                    selected: modelData.id === vesksPane.vesks.selectedID
                    Layout.fillWidth: true
                    Layout.leftMargin: 6
                    Layout.rightMargin: 6
                    onClicked: vesksPane.vesks.select(modelData.id)
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: vesksPane.palette.mid }
        RowLayout {
            objectName: "vesksFooter"
            Layout.margins: 8
            spacing: 8
            Button {
                objectName: "installButton"
                visible: vesksPane.vesks.canChoosePackage
                text: "Install\u2026"
                onClicked: vesksPane.vesks.choosePackage()
            }
            Button {
                objectName: "browseButton"
                visible: vesksPane.vesks.canBrowse
                text: "Browse\u2026"
                onClicked: vesksPane.vesks.openBrowser("")
            }
            BusyIndicator {
                visible: vesksPane.vesks.reviewing
                running: visible
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
            }
            Item { Layout.fillWidth: true }
            Label {
                visible: vesksPane.vesks.docsURL.length > 0
                text: "Build your own"
                font.pixelSize: 11
                color: vesksPane.palette.placeholderText
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: vesksPane.vesks.openLink(vesksPane.vesks.docsURL)
                }
            }
        }
    }

    Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: vesksPane.palette.mid }

    Loader {
        Layout.minimumWidth: 340
        // The page's own width follows the column, never the other way round.
        Layout.preferredWidth: 340
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: vesksPane.vesks.detailKind === VesksPaneObject.Empty ? emptyPage : detailPage
    }

    Component {
        id: detailPage
        VeskPage { pane: vesksPane.vesks }
    }
    Component {
        id: emptyPage
        ColumnLayout {
            objectName: "vesksEmpty"
            spacing: 6
            Item { Layout.fillHeight: true }
            SymbolImage {
                symbol: "puzzlepiece.extension"
                size: 32
                color: vesksPane.palette.placeholderText
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "No Extensions Installed"
                font.pixelSize: 17
                font.weight: Font.DemiBold
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "Browse the directory, install one from a file, or build your own."
                color: vesksPane.palette.placeholderText
                Layout.alignment: Qt.AlignHCenter
            }
            Item { Layout.fillHeight: true }
        }
    }

    Popup {
        objectName: "installReviewPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: vesksPane.vesks.review.present === true
        closePolicy: Popup.CloseOnEscape
        onClosed: if (vesksPane.vesks.review.present === true) vesksPane.vesks.cancelInstall()
        contentItem: Loader {
            active: vesksPane.vesks.review.present === true
            sourceComponent: InstallReviewSheet {
                width: 440
                height: implicitHeight
                review: vesksPane.vesks.review
                onConfirmed: vesksPane.vesks.confirmInstall()
                onCancelled: vesksPane.vesks.cancelInstall()
            }
        }
    }

    Popup {
        objectName: "browserPopup"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: vesksPane.vesks.browser !== null
        closePolicy: Popup.CloseOnEscape
        onClosed: vesksPane.vesks.closeBrowser()
        contentItem: Loader {
            active: vesksPane.vesks.browser !== null
            sourceComponent: ExtensionBrowserSheet {
                width: 760
                height: 500
                browser: vesksPane.vesks.browser
                onClosed: vesksPane.vesks.closeBrowser()
            }
        }
    }

    InstallErrorDialog {
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        message: vesksPane.vesks.installError
        onClosed: vesksPane.vesks.dismissInstallError()
    }
}
