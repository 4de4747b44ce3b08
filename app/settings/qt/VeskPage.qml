import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The page of the selected built-in source or extension: header, placement, problems, access,
// sign-ins, options and, for an extension, its info and actions.
ScrollView {
    id: page
    objectName: "veskPage"

    required property QtObject pane
    readonly property var detail: pane ? pane.detail : ({})
    readonly property bool isExtension: pane !== null && pane.detailKind === VesksPaneObject.Extension

    contentWidth: availableWidth
    clip: true

    component Problem: RowLayout {
        id: problem
        property string text
        property string symbol: "exclamationmark.triangle.fill"
        property color tint
        visible: text.length > 0
        Layout.fillWidth: true
        spacing: 6
        SymbolImage { symbol: problem.symbol; size: 12; color: problem.tint }
        Label {
            text: problem.text
            color: problem.tint
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
    component InfoRow: RowLayout {
        property alias label: infoLabel.text
        Layout.fillWidth: true
        Label { id: infoLabel; font.pixelSize: 13; Layout.fillWidth: true }
    }

    ColumnLayout {
        id: column
        objectName: "veskDetail"
        x: 20
        width: page.availableWidth - 40
        spacing: 16

        RowLayout {
            objectName: "detailHeader"
            Layout.topMargin: 12
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignTop
                radius: 10
                color: Qt.alpha(page.palette.mid, 0.5)
                SymbolImage { anchors.centerIn: parent; symbol: page.detail.icon || ""; size: 24; color: page.palette.windowText }
            }
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                Label { text: page.detail.title || ""; font.pixelSize: 18; font.weight: Font.DemiBold }
                Label {
                    visible: text.length > 0
                    text: page.detail.summary || ""
                    font.pixelSize: 12
                    color: page.palette.placeholderText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 6
                    Label { text: page.detail.caption || ""; font.pixelSize: 11; color: page.palette.placeholderText }
                    Label {
                        visible: text.length > 0
                        text: page.isExtension ? "" : (page.detail.permission || "")
                        font.pixelSize: 11
                        color: page.palette.placeholderText
                    }
                    StatusBadge {
                        visible: page.isExtension
                        label: page.isExtension && page.detail.badge ? page.detail.badge.label : ""
                        tone: page.isExtension && page.detail.badge ? page.detail.badge.tone : BadgeTone.Secondary
                    }
                }
            }
            SettingsSwitch {
                objectName: "enabledSwitch"
                visible: page.isExtension && page.detail.showEnabledSwitch === true
                checked: page.detail.isEnabled === true
                Accessible.name: "Enabled"
                onToggled: page.pane.setEnabled(checked)
            }
        }

        PlacementSection {
            visible: page.pane.placement.present === true
            pane: page.pane
        }

        ColumnLayout {
            id: problems
            objectName: "problemLines"
            // An extension's page is shown a moment before its details arrive.
            readonly property string needsSetup: page.isExtension ? (page.detail.needsSetup ?? "") : ""
            readonly property string crash: page.isExtension ? (page.detail.crash ?? "") : ""
            readonly property string lastError: page.isExtension ? (page.detail.lastError ?? "") : ""
            visible: (needsSetup + crash + lastError).length > 0
            Layout.fillWidth: true
            Problem { text: problems.needsSetup; tint: "#ff9500" }
            Problem { text: problems.crash; tint: "#ff3b30"; symbol: "xmark.octagon.fill" }
            Problem { text: problems.lastError; tint: "#ff3b30" }
        }

        AccessSection {
            visible: page.detail.access !== undefined && page.detail.access.present === true
            access: visible ? page.detail.access : ({})
        }

        Loader {
            objectName: "customVesksLoader"
            active: page.pane.customVesks !== null
            visible: active
            Layout.fillWidth: true
            sourceComponent: CustomVesksSection { customVesks: page.pane.customVesks }
        }

        Loader {
            objectName: "pipLookLoader"
            active: page.pane.pipLook !== null
            visible: active
            Layout.fillWidth: true
            sourceComponent: PipLookSection { pipLook: page.pane.pipLook }
        }

        Repeater {
            model: page.isExtension ? page.detail.signIns : []
            SignInRows {
                required property var modelData
                signIn: modelData
                pane: page.pane
            }
        }

        FormSection {
            objectName: "preferencesSection"
            visible: page.detail.hasPreferences === true
            title: "Preferences"
            Repeater {
                model: page.pane.fields
                PreferenceField {
                    required property var modelData
                    model: modelData
                    onLinkActivated: url => page.pane.openLink(url)
                }
            }
        }

        FormSection {
            objectName: "infoSection"
            visible: page.isExtension
            title: "Info"
            InfoRow {
                label: "Energy Impact"
                EnergyMeter {
                    objectName: "energyMeter"
                    level: page.detail.energyLevel || 1
                    label: page.detail.energyLabel || "Low"
                }
            }
            InfoRow {
                visible: (page.detail.lastRun || "").length > 0
                label: "Last Run"
                Label { text: page.detail.lastRun || ""; font.pixelSize: 13; color: page.palette.placeholderText }
            }
            InfoRow {
                label: "Origin"
                Label { text: page.detail.origin || ""; font.pixelSize: 13; color: page.palette.placeholderText }
            }
            InfoRow {
                visible: (page.detail.mode || "").length > 0
                label: "Mode"
                Label { text: page.detail.mode || ""; font.pixelSize: 13; color: page.palette.placeholderText }
            }
        }

        RowLayout {
            objectName: "actionsRow"
            visible: page.isExtension
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            spacing: 8
            Button { text: "Run Now"; onClicked: page.pane.runNow() }
            Button { text: "Reload"; onClicked: page.pane.reload() }
            Button { text: "Reveal in Files"; onClicked: page.pane.reveal() }
            Item { Layout.fillWidth: true }
            Label {
                visible: page.pane.actionError.length > 0
                text: page.pane.actionError
                color: "#ff3b30"
                font.pixelSize: 11
            }
            Button {
                objectName: "uninstallButton"
                visible: page.detail.canUninstall === true
                text: "Uninstall"
                palette.buttonText: "#ff3b30"
                onClicked: page.pane.uninstall()
            }
        }
    }
}
