import QtQuick
import Nimbril

// The body of most tiles: one large value, drawn as its look's value line says, with a detail
// line under it (the first candidate that fits, or how long ago a dimmed card was updated).
Column {
    id: root

    required property vesk vesk
    required property tileLook look

    readonly property var details: Tiles.detailCandidates(vesk)

    spacing: 1

    Loader {
        objectName: "tileValue"
        width: parent.width
        sourceComponent: {
            switch (root.look.valueLine) {
            case Tiles.TextValue: return textValue;
            case Tiles.StatValue: return statValue;
            case Tiles.MeterValue: return meterValue;
            case Tiles.PipelineValue: return pipelineValue;
            case Tiles.CountdownValue: return countdownValue;
            case Tiles.ClipsValue: return clipsValue;
            case Tiles.FilesValue: return filesValue;
            case Tiles.ChecklistValue: return checklistValue;
            case Tiles.SessionValue: return sessionValue;
            default: return null;
            }
        }
    }

    Text {
        objectName: "tileDetail"
        width: parent.width
        readonly property var widths: root.details.map(t => metrics.advanceWidth(t))
        text: root.look.dimmed ? "" : root.details.length > 0
              ? root.details[Tiles.firstThatFits(widths, width)] : " "
        font: Typography.caption
        color: NotchPalette.tertiary
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
        // The tile's own name says the detail line; read apart it was an element without a name.
        Accessible.ignored: true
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

    Component {
        id: textValue
        Text {
            objectName: "tileValueText"
            text: root.look.valueText
            font: Typography.tileValue
            color: root.look.valueColor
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
                color: root.look.valueColor
            }
            TrendArrow {
                id: arrow
                objectName: "tileTrend"
                visible: root.look.showsTrend
                x: number.width + 4
                // Its foot on the value's baseline, as a 12-point glyph of the line sits.
                y: valueMetrics.ascent - size
                size: 12
                trend: root.look.trend
                upIsGood: root.look.upIsGood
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
            color: root.look.valueColor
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
                stages: root.look.stages
                hidden: root.look.hiddenStages
                glyph: 12
                link: 8
                dimmed: root.look.dimmed
            }
        }
    }

    Component {
        id: sessionValue
        SessionElapsedText {
            vesk: root.vesk
            cadence: SessionViews.Minute
            style: SessionViews.Compact
            font: Typography.tileValue
            color: root.look.valueColor
            maximumLineCount: 1
        }
    }

    Component {
        id: checklistValue
        ChecklistTileValue {
            vesk: root.vesk
            font: Typography.tileValue
            color: root.look.valueColor
        }
    }

    Component {
        id: countdownValue
        CountdownTileValue {
            vesk: root.vesk
            color: root.look.valueColor
        }
    }

    Component {
        id: clipsValue
        ClipsTileValue {
            vesk: root.vesk
        }
    }

    Component {
        id: filesValue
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
