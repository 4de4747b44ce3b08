import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The directory browser: the search header, then the listing beside the chosen entry's detail,
// or the spinner, the empty view or the failed view while there is no listing.
Rectangle {
    id: sheet

    required property QtObject browser
    signal closed()

    // What the sheet draws: the browser's values, or empty ones once the browser went ahead of
    // the sheet, which follows it at the next turn of the event loop.
    readonly property var shown: browser ? browser : ({ "query": "", "content": -1, "failedMessage": "",
                                                       "rows": [], "nothingMatches": "", "detail": ({}) })

    objectName: "extensionBrowser"
    implicitWidth: 760
    implicitHeight: 500
    color: palette.window

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            objectName: "browserHeader"
            spacing: 8
            Layout.margins: 12
            Label { text: "Extensions"; font.pixelSize: 13; font.weight: Font.DemiBold }
            TextField {
                objectName: "browserSearch"
                maximumLength: TextEntry.unbounded
                placeholderText: "Search by name, author or kind"
                text: sheet.shown.query
                onTextEdited: sheet.browser.query = text
                Layout.fillWidth: true
            }
            Button { objectName: "browserDone"; text: "Done"; onClicked: sheet.closed() }
        }
        Rectangle { height: 1; color: sheet.palette.mid; Layout.fillWidth: true }

        BusyIndicator {
            visible: sheet.shown.content === ExtensionBrowserObject.Loading
            running: visible
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: visible
        }
        // The empty and the failed view, centred in all the room under the header: a layout of
        // fixed height in the sheet's column would leave that room around the header instead.
        Item {
            visible: sheet.shown.content === ExtensionBrowserObject.Empty
                     || sheet.shown.content === ExtensionBrowserObject.Failed
            Layout.fillWidth: true
            Layout.fillHeight: visible
            ColumnLayout {
                objectName: "browserUnavailable"
                anchors.centerIn: parent
                spacing: 8
                SymbolImage {
                    symbol: sheet.shown.content === ExtensionBrowserObject.Failed ? "wifi.exclamationmark" : "puzzlepiece.extension"
                    size: 32
                    color: sheet.palette.placeholderText
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    text: sheet.shown.content === ExtensionBrowserObject.Failed ? sheet.shown.failedMessage : "Nothing here yet"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    // A failure's own sentence wraps within the sheet, centred.
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Layout.maximumWidth: sheet.width - 48
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    visible: sheet.shown.content === ExtensionBrowserObject.Empty
                    text: "Built one? Anyone can add theirs to the directory."
                    color: sheet.palette.placeholderText
                    Layout.alignment: Qt.AlignHCenter
                }
                Button {
                    text: sheet.shown.content === ExtensionBrowserObject.Failed ? "Try Again" : "How to add yours"
                    flat: sheet.shown.content === ExtensionBrowserObject.Empty
                    onClicked: sheet.browser.content === ExtensionBrowserObject.Failed ? sheet.browser.tryAgain()
                                                                                        : sheet.browser.openLink("")
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }

        RowLayout {
            visible: sheet.shown.content === ExtensionBrowserObject.List
            spacing: 0
            Layout.fillWidth: true
            Layout.fillHeight: visible
            ScrollView {
                objectName: "browserList"
                Layout.preferredWidth: 280
                Layout.maximumHeight: 430
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                clip: true
                contentWidth: availableWidth
                ColumnLayout {
                    width: 280
                    spacing: 2
                    Item { Layout.preferredHeight: 4 }
                    Label {
                        visible: sheet.shown.rows.length === 0
                        text: sheet.shown.nothingMatches
                        wrapMode: Text.Wrap
                        color: sheet.palette.placeholderText
                        padding: 12
                        Layout.fillWidth: true
                    }
                    Repeater {
                        model: sheet.shown.rows
                        BrowserRow {
                            required property var modelData
                            row: modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: 6
                            Layout.rightMargin: 6
                            onClicked: sheet.browser.choose(modelData.id)
                        }
                    }
                }
            }
            Rectangle { width: 1; color: sheet.palette.mid; Layout.fillHeight: true }
            BrowserDetail {
                visible: sheet.shown.detail.present === true
                detail: sheet.shown.detail
                onInstallPressed: sheet.browser.install()
                onLinkPressed: url => sheet.browser.openLink(url)
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: 430
                Layout.alignment: Qt.AlignTop
            }
        }
    }
    Shortcut { sequence: "Escape"; enabled: sheet.visible; onActivated: sheet.closed() }
}
