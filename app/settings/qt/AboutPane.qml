import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import QtQuick.Templates as T
import Nimbril

// The About pane: who this is, its version, the makers' links, credits, and the way to uninstall.
Item {
    id: pane

    required property QtObject about

    objectName: "aboutPane"

    component LinkLabel: Label {
        property string url
        visible: url !== ""
        text: "<a href=\"" + url + "\">" + linkText + "</a>"
        property string linkText
        textFormat: Text.StyledText
        font.pixelSize: 13
        linkColor: pane.palette.highlight
        onLinkActivated: (link) => pane.about.openLink(link)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.NoButton; cursorShape: Qt.PointingHandCursor }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12

        SymbolImage {
            symbol: "cpu"
            size: 52
            color: pane.palette.highlight
            Layout.preferredWidth: 96
            Layout.preferredHeight: 96
            Layout.alignment: Qt.AlignHCenter
        }
        ColumnLayout {
            spacing: 3
            Layout.alignment: Qt.AlignHCenter
            Label { text: "Nimbril"; font.pixelSize: 22; font.weight: Font.DemiBold; Layout.alignment: Qt.AlignHCenter }
            Label {
                text: "Made for the notch."
                font.pixelSize: 13
                font.italic: true
                color: pane.palette.placeholderText
                Layout.alignment: Qt.AlignHCenter
            }
        }
        Label {
            objectName: "aboutVersion"
            text: pane.about.versionLine
            font.pixelSize: 13
            color: pane.palette.placeholderText
            Layout.alignment: Qt.AlignHCenter
        }
        ColumnLayout {
            objectName: "updateBlock"
            visible: pane.about.hasUpdates
            spacing: 6
            Layout.alignment: Qt.AlignHCenter
            Button { text: "Check for Updates\u2026"; enabled: pane.about.canCheckForUpdates; Layout.alignment: Qt.AlignHCenter }
            SettingsCheckBox { text: "Check automatically"; checked: pane.about.checksAutomatically; font.pixelSize: 11 }
        }
        RowLayout {
            visible: pane.about.website !== "" || pane.about.docs !== ""
            spacing: 16
            Layout.alignment: Qt.AlignHCenter
            LinkLabel { url: pane.about.website; linkText: "Website" }
            LinkLabel { url: pane.about.docs; linkText: "Docs" }
        }
        RowLayout {
            spacing: 16
            Layout.alignment: Qt.AlignHCenter
            Label {
                objectName: "sendFeedbackLink"
                visible: pane.about.offersFeedback
                text: "<a href=\"feedback\">Send Feedback\u2026</a>"
                textFormat: Text.StyledText
                font.pixelSize: 13
                linkColor: pane.palette.highlight
                onLinkActivated: pane.about.sendFeedback()
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.NoButton; cursorShape: Qt.PointingHandCursor }
            }
            LinkLabel { url: pane.about.discord; linkText: "Discord" }
        }
        ColumnLayout {
            spacing: 2
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: ["Built with Qt, nlohmann/json, libcurl and ICU; carries the Node.js runtime for its extensions.",
                        "The passphrase tool draws from a word list of Nimbril’s own, free to reuse.",
                        "\u00a9 2026 Nimbril. All rights reserved."]
                delegate: Label {
                    required property string modelData
                    text: modelData
                    font.pixelSize: 10
                    color: Qt.rgba(pane.palette.windowText.r, pane.palette.windowText.g, pane.palette.windowText.b, 0.45)
                    horizontalAlignment: Text.AlignHCenter
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }
        Label {
            objectName: "uninstallLink"
            text: "<a href=\"uninstall\">Uninstall Nimbril\u2026</a>"
            textFormat: Text.StyledText
            linkColor: pane.palette.placeholderText
            font.pixelSize: 11
            Layout.alignment: Qt.AlignHCenter
            onLinkActivated: pane.about.askToUninstall()
        }
    }

    Dialog {
        objectName: "uninstallDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        title: "Uninstall Nimbril?"
        visible: pane.about.confirming
        onClosed: if (pane.about.confirming) pane.about.cancelUninstall()
        Label { objectName: "uninstallMessage"; text: pane.about.uninstallMessage; wrapMode: Text.Wrap; width: 360 }
        footer: DialogButtonBox {
            Accessible.ignored: true
            Button {
                objectName: "uninstallConfirm"
                text: "Uninstall"
                palette.buttonText: "#d93b30"
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: pane.about.confirmUninstall()
            }
            Button {
                objectName: "uninstallCancel"
                text: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: pane.about.cancelUninstall()
            }
        }
    }
    Dialog {
        objectName: "hooksStayDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 400
        title: "Some hooks are still in place"
        visible: pane.about.failed
        onClosed: if (pane.about.failed) pane.about.dismissFailures()
        Label { text: pane.about.failuresMessage; wrapMode: Text.Wrap; width: 360 }
        footer: DialogButtonBox {
            Accessible.ignored: true
            Button { text: "OK"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole; onClicked: pane.about.dismissFailures() }
        }
    }
}
