import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The pet's persona on its page: the preview in six moods, the name, the five look rows, the
// colour and the voice. Every choice is stored at once.
FormSection {
    id: section

    required property QtObject pipLook
    readonly property color spriteTint: pipLook.tint.length > 0 ? IconTint.color(pipLook.tint) : NotchPalette.primary

    objectName: "pipLookSection"
    footer: "Pip reacts to the rest of the notch: it works while an agent works, waves when something needs you, and puts headphones on while music plays."
    Component.onCompleted: pipLook.load()

    accessory: RowLayout {
        spacing: 6
        Button {
            id: surprise
            objectName: "surpriseButton"
            flat: true
            text: "Surprise Me"
            onClicked: section.pipLook.surpriseMe()
            // The app's own dice symbol: the desktop's icon theme has none.
            contentItem: RowLayout {
                spacing: 6
                SymbolImage {
                    objectName: "surpriseSymbol"
                    symbol: "dice"
                    size: 13
                    color: surprise.palette.buttonText
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                }
                Label {
                    text: surprise.text
                    font: surprise.font
                    color: surprise.palette.buttonText
                }
            }
        }
        Button {
            objectName: "plainButton"
            flat: true
            text: "Plain"
            enabled: !section.pipLook.isPlain
            onClicked: section.pipLook.plain()
        }
    }
    title: "Make it yours"

    Rectangle {
        id: previewStrip
        objectName: "pipPreview"
        Layout.fillWidth: true
        Layout.maximumWidth: section.contentWidth
        implicitHeight: strip.implicitHeight + 24
        radius: 12
        color: "black"
        Accessible.role: Accessible.StaticText
        Accessible.name: section.pipLook.previewLabel
        // Six cells of 64 with 12 between; a narrower page narrows the gaps, then the cells, so
        // the strip never reaches past the page.
        readonly property real room: Math.max(0, section.contentWidth - 8)
        readonly property real gap: Math.max(2, Math.min(12, (room - 6 * 64) / 5))
        readonly property real cell: Math.max(0, Math.min(64, (room - 5 * gap) / 6))
        Row {
            id: strip
            objectName: "pipPreviewStrip"
            anchors.centerIn: parent
            spacing: previewStrip.gap
            Repeater {
                model: section.pipLook.preview
                Column {
                    required property var modelData
                    objectName: "pipMood"
                    width: previewStrip.cell
                    spacing: 4
                    Item {
                        width: parent.width
                        height: 44
                        PixelSprite {
                            anchors.centerIn: parent
                            name: modelData.sprite
                            height: 40
                            width: implicitWidth
                            tint: section.spriteTint
                        }
                    }
                    Label {
                        width: parent.width
                        text: modelData.caption
                        font.pixelSize: 9
                        color: NotchPalette.secondary
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label { text: "Name"; font.pixelSize: 13; Layout.preferredWidth: 60 }
        TextField {
            objectName: "pipNameField"
            maximumLength: TextEntry.unbounded
            text: section.pipLook.name
            placeholderText: "Pip"
            font.pixelSize: 13
            Layout.fillWidth: true
            onTextEdited: section.pipLook.setName(text)
        }
    }

    Repeater {
        model: section.pipLook.rows
        ColumnLayout {
            id: lookRow
            required property var modelData
            objectName: "pipRow-" + modelData.part
            spacing: 6
            Layout.fillWidth: true
            Label { text: lookRow.modelData.title; font.pixelSize: 13 }
            // Adaptive columns of at least 70 with 6 between, as many as the page's width takes,
            // sharing that width: counted from the section, never from the grid's own width,
            // which its tiles would hold at whatever it once was.
            GridLayout {
                id: grid
                objectName: "pipGrid-" + lookRow.modelData.part
                readonly property real room: Math.max(0, section.contentWidth)
                readonly property int count: Math.max(1, Math.floor((room + 6) / 76))
                readonly property real cell: Math.max(0, (room - (count - 1) * 6) / count)
                // A row of fewer options than columns keeps the column width, from the leading edge.
                Layout.fillWidth: false
                Layout.maximumWidth: room
                columns: count
                rowSpacing: 6
                columnSpacing: 6
                Repeater {
                    model: lookRow.modelData.options
                    Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "pipTile-" + lookRow.modelData.part + "-" + modelData.id
                        Layout.preferredWidth: grid.cell
                        Layout.minimumWidth: grid.cell
                        Layout.maximumWidth: grid.cell
                        implicitHeight: tileColumn.implicitHeight + 8
                        radius: 8
                        color: Qt.rgba(0, 0, 0, 0.85)
                        Accessible.role: Accessible.Button
                        Accessible.name: lookRow.modelData.title + ": " + modelData.title
                        Accessible.selected: modelData.selected
                        ColumnLayout {
                            id: tileColumn
                            anchors.centerIn: parent
                            spacing: 3
                            Item {
                                Layout.preferredWidth: 44
                                Layout.preferredHeight: 40
                                Layout.alignment: Qt.AlignHCenter
                                PixelSprite {
                                    anchors.centerIn: parent
                                    name: tile.modelData.sprite
                                    height: 36
                                    width: implicitWidth
                                    tint: section.spriteTint
                                }
                            }
                            Label {
                                text: tile.modelData.title
                                font.pixelSize: 10
                                color: tile.modelData.selected ? "white" : NotchPalette.secondary
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 8
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                Layout.maximumWidth: tile.width - 8
                                Layout.alignment: Qt.AlignHCenter
                            }
                        }
                        Rectangle {
                            objectName: "tileOutline"
                            anchors.fill: parent
                            radius: 8
                            color: "transparent"
                            border.width: 2
                            border.color: tile.modelData.selected ? section.palette.highlight : "transparent"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: section.pipLook.choose(lookRow.modelData.part, tile.modelData.id)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Label { text: "Color"; font.pixelSize: 13; Layout.preferredWidth: 60 }
        // Wraps on a narrow page instead of pushing the section wider.
        Flow {
            objectName: "pipSwatches"
            spacing: 6
            Layout.fillWidth: true
            Repeater {
                model: section.pipLook.swatches
                Item {
                    id: swatch
                    required property var modelData
                    objectName: "swatch-" + modelData.name
                    width: 22
                    height: 22
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.selected: modelData.selected
                    Rectangle {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        radius: 11
                        color: "transparent"
                        border.width: 2
                        border.color: swatch.modelData.selected ? Qt.alpha(section.palette.windowText, 0.9) : "transparent"
                    }
                    Rectangle {
                        objectName: "swatchFill"
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        radius: 8
                        color: IconTint.color(swatch.modelData.name)
                        // A hairline keeps the white and gray swatches apart from a light window.
                        border.width: 1
                        border.color: Qt.alpha(section.palette.windowText, 0.18)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: section.pipLook.pickTint(swatch.modelData.name)
                    }
                }
            }
        }
    }

    ColumnLayout {
        spacing: 4
        Layout.fillWidth: true
        RowLayout {
            spacing: 8
            Label { text: "Voice"; font.pixelSize: 13; Layout.preferredWidth: 60 }
            Row {
                objectName: "voicePicker"
                Repeater {
                    model: ["Gentle", "Upbeat", "Deadpan"]
                    Button {
                        required property string modelData
                        required property int index
                        text: modelData
                        checkable: true
                        checked: section.pipLook.voice === index
                        onClicked: section.pipLook.setVoice(index)
                    }
                }
            }
        }
        Label {
            objectName: "voiceSample"
            text: section.pipLook.voiceSample
            font.pixelSize: 11
            color: section.palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
