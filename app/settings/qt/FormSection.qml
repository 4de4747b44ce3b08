import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// One group of a detail page: a header, its rows on a rounded card, and a footer.
ColumnLayout {
    id: section

    property string title
    property string footer
    default property alias rows: content.data
    // Beside the header, at its trailing end.
    property alias accessory: accessoryHolder.data
    // The width the rows are laid out in, inside the card's padding.
    readonly property alias contentWidth: content.width

    Layout.fillWidth: true
    spacing: 4

    RowLayout {
        visible: section.title.length > 0
        Layout.fillWidth: true
        Label {
            text: section.title
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: section.palette.placeholderText
            Layout.fillWidth: true
        }
        Item {
            id: accessoryHolder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: content.implicitHeight + 20
        radius: 8
        color: Qt.lighter(section.palette.base, 1.0)
        border.color: Qt.alpha(section.palette.mid, 0.5)
        ColumnLayout {
            id: content
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
        }
    }
    Label {
        visible: section.footer.length > 0
        text: section.footer
        font.pixelSize: 11
        color: section.palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
