import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// "Who Sees What": what is read, each way it can be connected (and which is in use), and in the
// footer how far it reaches. `access` is the pane's description of it.
FormSection {
    id: section

    property var access: ({})

    objectName: "accessSection"
    title: "Who Sees What"
    footer: access.footer || ""

    component AccessRow: RowLayout {
        id: row
        property string symbol
        property string heading
        default property alias content: column.data
        Layout.fillWidth: true
        spacing: 8
        SymbolImage {
            symbol: row.symbol
            size: 12
            color: row.palette.placeholderText
            Layout.preferredWidth: 18
            Layout.preferredHeight: 16
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 3
            Label {
                visible: row.heading.length > 0
                text: row.heading
                font.pixelSize: 13
                font.weight: Font.DemiBold
                bottomPadding: 2
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
    component Secondary: Label {
        font.pixelSize: 12
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    AccessRow {
        symbol: "eye"
        heading: "What Nimbril reads"
        Secondary { text: section.access.reads || "" }
        Secondary { visible: text.length > 0; text: section.access.changes || "" }
    }
    Repeater {
        model: section.access.ways || []
        AccessRow {
            required property var modelData
            symbol: modelData.symbol
            heading: modelData.sectionTitle
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label { text: modelData.title; font.pixelSize: 12; font.weight: Font.Medium }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                Label {
                    objectName: "wayInUse"
                    visible: modelData.inUse
                    text: "In use"
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
                Label { text: modelData.ownerText; font.pixelSize: 11; color: palette.placeholderText }
            }
            RowLayout {
                visible: modelData.approval.length > 0
                SymbolImage { symbol: "hand.raised"; size: 11; color: palette.placeholderText }
                Secondary { text: modelData.approval }
            }
            Secondary { text: modelData.admins }
        }
    }
}
