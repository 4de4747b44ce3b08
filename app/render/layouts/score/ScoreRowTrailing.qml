import QtQuick
import Nimbril

// A score card's scores at the end of its panel row: "HOM 98 – 101 AWY" with the clock or
// period, without emphasis.
Row {
    id: root

    required property vesk vesk

    readonly property scoreGlance look: ScoreViews.glance(vesk)
    readonly property var first: look.sides.length > 0 ? look.sides[0] : undefined
    readonly property var second: look.sides.length > 1 ? look.sides[1] : undefined

    spacing: 2

    component Code: Text {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        textFormat: Text.PlainText
        font: Typography.caption
        color: NotchPalette.tertiary
    }

    component Digits: ScoreDigits {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        font: Typography.rowValue
        color: root.look.scoreColor
    }

    Code {
        objectName: "rowCodeFirst"
        visible: root.first !== undefined
        text: root.first !== undefined ? root.first.rowCode : ""
    }
    Digits {
        objectName: "rowScoreFirst"
        visible: root.first !== undefined
        score: root.first !== undefined ? root.first.score : ""
    }
    Code {
        visible: root.second !== undefined
        text: "\u2013"
    }
    Digits {
        objectName: "rowScoreSecond"
        visible: root.second !== undefined
        score: root.second !== undefined ? root.second.score : ""
    }
    Code {
        objectName: "rowCodeSecond"
        visible: root.second !== undefined
        text: root.second !== undefined ? root.second.rowCode : ""
    }
    Code {
        objectName: "rowTime"
        visible: root.look.time !== undefined
        text: root.look.time !== undefined ? root.look.time : ""
    }
}
