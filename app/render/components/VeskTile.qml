import QtQuick
import Nimbril

// A card as a tile: a block exactly 66 points high with the icon and title at the top, one
// large value with a detail line under it at the bottom, and at most one round button at the
// top trailing corner. A media card shows its artwork, title and play button instead; a card
// still being set up shows its subtitle and its first action.
CardStateEffect {
    id: root

    readonly property var look: Tiles.look(vesk)
    readonly property var tint: ViewEnvironment.iconTint
    readonly property color valueColor: look.valueColor === "tertiary" ? NotchPalette.tertiary
                                      : look.valueColor === "secondary" ? NotchPalette.secondary
                                      : NotchPalette.primary
    readonly property var headers: Tiles.headerCandidates(vesk)
    readonly property var details: Tiles.detailCandidates(vesk)
    readonly property var valueText: Tiles.valueText(vesk)
    readonly property real reserve: look.showsButton ? Tiles.buttonReserve : 0
    readonly property string layout: CardForms.layoutName(vesk)
    // The value lines that layouts draw themselves, by layout name.
    readonly property var tileValues: ({
            // countdown
            "countdown": countdownTileValue,
            // clips
            "clips": clipsTileValue,
            // files
            "files": filesTileStrip,
            // checklist
            "checklist": checklistTileValue,
            // session
            "session": sessionTileValue
        })

    implicitWidth: 160
    implicitHeight: Tiles.height
    height: Tiles.height
    active: true

    Accessible.role: Accessible.StaticText
    Accessible.name: vesk.title

    // The first candidate that fits `available`, else the last.
    function firstThatFits(widths, available) {
        for (let i = 0; i < widths.length; ++i)
            if (widths[i] <= available)
                return i;
        return widths.length - 1;
    }

    Component {
        id: tileIcon
        Item {
            implicitWidth: icon.implicitWidth - 3
            implicitHeight: icon.implicitHeight
            VeskIcon {
                id: icon
                x: -3
                vesk: root.vesk
                size: 11
                showsState: true
                ViewEnvironment.iconTint: root.look.switchOn ? (root.tint !== undefined ? root.tint : NotchPalette.primary)
                                                             : root.tint
            }
        }
    }

    Item {
        objectName: "tileBlock"
        width: root.width
        height: Tiles.height

        // --- media
        Row {
            visible: root.look.body === "media"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: 8
            MediaArtwork {
                objectName: "tileArtwork"
                anchors.verticalCenter: parent.verticalCenter
                url: root.look.media !== undefined ? root.look.media.artwork : ""
                size: 46
                placeholder: "music.note"
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 46 - 24 - 16
                spacing: 1
                Text {
                    objectName: "tileMediaTitle"
                    width: parent.width
                    text: root.look.media !== undefined ? root.look.media.title : ""
                    font: Typography.title
                    color: NotchPalette.primary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: root.look.media !== undefined ? root.look.media.artist : ""
                    font: Typography.caption
                    color: NotchPalette.secondary
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
            }
            TileAction {
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                preferring: "playpause"
            }
        }

        // --- standard: the header
        Item {
            id: header
            objectName: "tileHeader"
            visible: root.look.body !== "media"
            width: parent.width
            height: Tiles.headerHeight

            Loader {
                visible: root.look.isActionOnly && root.look.subtitle === ""
                active: visible
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: tileIcon
            }

            Repeater {
                id: headerMeasure
                model: root.headers
                delegate: Row {
                    required property var modelData
                    visible: false
                    spacing: 4
                    Loader { active: modelData.icon; sourceComponent: tileIcon }
                    Text { text: modelData.text; font: Typography.caption; textFormat: Text.PlainText }
                }
            }

            Row {
                id: title
                objectName: "tileTitle"
                visible: !(root.look.isActionOnly && root.look.subtitle === "")
                readonly property real available: header.width - root.reserve
                readonly property var chosen: {
                    const widths = [];
                    for (let i = 0; i < headerMeasure.count; ++i)
                        widths.push(headerMeasure.itemAt(i).implicitWidth);
                    const index = widths.length > 0 ? root.firstThatFits(widths, available) : 0;
                    return root.headers[Math.max(0, index)];
                }
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, available)
                spacing: 4
                Loader {
                    active: title.chosen !== undefined && title.chosen.icon
                    visible: active
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: tileIcon
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, title.available - x)
                    text: title.chosen !== undefined ? title.chosen.text : ""
                    font: Typography.caption
                    color: NotchPalette.secondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }

            TileAction {
                objectName: "tileAction"
                visible: root.look.showsButton && hasAction
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                vesk: root.vesk
                lit: root.look.switchOn
            }
        }

        // --- standard: the value area, pushed to the bottom
        Column {
            objectName: "tileValueArea"
            visible: root.look.body !== "media"
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 1

            Loader {
                active: root.look.isSetup
                visible: active
                width: parent.width
                sourceComponent: Column {
                    spacing: 4
                    Text {
                        width: parent.width
                        text: root.look.subtitle
                        font: Typography.caption
                        color: NotchPalette.secondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                    ActionBar {
                        width: parent.width
                        vesk: root.vesk
                        actions: ActionBars.firstAction(root.vesk)
                        shortcuts: true
                    }
                }
            }

            Text {
                visible: root.look.isActionOnly && !root.look.isSetup
                width: parent.width
                text: root.look.subtitle !== "" ? root.look.subtitle : root.look.title
                font: root.look.subtitle !== "" ? Typography.label : Typography.rowValue
                color: root.look.subtitle !== "" ? NotchPalette.secondary : root.valueColor
                wrapMode: root.look.subtitle !== "" ? Text.Wrap : Text.NoWrap
                maximumLineCount: root.look.subtitle !== "" ? 2 : 1
                fontSizeMode: root.look.subtitle !== "" ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: Math.floor(Typography.rowValue.pixelSize * 0.7)
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }

            MeterTileBody {
                objectName: "meterTileBody"
                visible: !root.look.isActionOnly && root.look.body === "meter"
                width: parent.width
                vesk: root.vesk
            }

            Loader {
                active: !root.look.isActionOnly && root.look.body === "note"
                visible: active
                width: parent.width
                sourceComponent: NoteTileBody { vesk: root.vesk }
            }

            Loader {
                objectName: "tileValue"
                active: !root.look.isActionOnly && root.look.body === "standard"
                visible: active
                width: parent.width
                sourceComponent: root.valueText !== undefined ? textValue
                               : root.look.stat !== undefined ? statValue
                               : root.look.meterValue !== undefined ? meterValue
                               : root.look.pipeline !== undefined ? pipelineValue
                               : root.tileValues[root.layout] !== undefined ? root.tileValues[root.layout]
                               : null
            }

            Text {
                objectName: "tileDetail"
                visible: !root.look.isActionOnly && root.look.body === "standard"
                width: parent.width
                readonly property var widths: root.details.map(t => metrics.advanceWidth(t))
                text: root.look.dimmed ? "" : root.details.length > 0
                      ? root.details[root.firstThatFits(widths, width)] : " "
                font: Typography.caption
                color: NotchPalette.tertiary
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                Accessible.ignored: root.details.length === 0
                Loader {
                    active: root.look.dimmed
                    anchors.fill: parent
                    sourceComponent: RelativeTimeText {
                        date: root.vesk.receivedAt
                        prefix: qsTr("Updated ")
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                }
            }
        }
    }

    Component {
        id: textValue
        Text {
            objectName: "tileValueText"
            text: root.valueText !== undefined ? root.valueText : ""
            font: Typography.tileValue
            color: root.valueColor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(Typography.tileValue.pixelSize * 0.7)
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }

    // stat: the value, and beside it on its baseline the way it moved
    Component {
        id: statValue
        Item {
            implicitHeight: number.implicitHeight
            ValueText {
                id: number
                objectName: "tileStatValue"
                width: Math.min(implicitWidth, parent.width - (arrow.visible ? arrow.width + 4 : 0))
                value: root.look.stat
                density: ValueTexts.Compact
                font: Typography.tileValue
                color: root.valueColor
            }
            TrendArrow {
                id: arrow
                objectName: "tileTrend"
                visible: root.look.showsTrend === true
                x: number.width + 4
                // Its foot on the value's baseline, as a 12-point glyph of the line sits.
                y: valueMetrics.ascent - size
                size: 12
                trend: root.look.trend !== undefined ? root.look.trend : 0
                upIsGood: root.look.upIsGood !== false
            }
        }
    }

    // meter: the first gauge as a whole percent
    Component {
        id: meterValue
        ValueText {
            objectName: "tileMeterValue"
            value: root.look.meterValue
            density: ValueTexts.Compact
            font: Typography.tileValue
            color: root.valueColor
        }
    }

    // progress with stages: the first six in a strip, the rest counted
    Component {
        id: pipelineValue
        Item {
            implicitHeight: valueMetrics.height
            PipelineStrip {
                objectName: "tileStrip"
                anchors.verticalCenter: parent.verticalCenter
                stages: root.look.pipeline.stages
                hidden: root.look.pipeline.hidden
                glyph: 12
                link: 8
                dimmed: root.look.dimmed
            }
        }
    }

    // session
    Component {
        id: sessionTileValue
        SessionElapsedText {
            vesk: root.vesk
            cadence: SessionViews.Minute
            style: SessionViews.Compact
            font: Typography.tileValue
            color: root.valueColor
            maximumLineCount: 1
        }
    }

    // checklist
    Component {
        id: checklistTileValue
        ChecklistTileValue {
            vesk: root.vesk
            font: Typography.tileValue
            color: root.valueColor
        }
    }

    // countdown
    Component {
        id: countdownTileValue
        CountdownTileValue {
            vesk: root.vesk
            color: root.valueColor
        }
    }

    // clips
    Component {
        id: clipsTileValue
        ClipsTileValue {
            vesk: root.vesk
        }
    }

    // files
    Component {
        id: filesTileStrip
        FilesTileStrip {
            vesk: root.vesk
        }
    }

    FontMetrics {
        id: metrics
        font: Typography.caption
    }

    FontMetrics {
        id: valueMetrics
        font: Typography.tileValue
    }
}
