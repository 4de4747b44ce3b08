import QtQuick
import Nimbril

// One fact: its label over its value, 2 points apart. At its natural size on one line; when
// `stretches`, as wide as its slot, the label wrapping and the value cut at its end.
Column {
    id: root

    required property fact fact
    property bool stretches: false

    spacing: 2

    Text {
        objectName: "factLabel"
        width: root.stretches ? root.width : implicitWidth
        text: root.fact.label
        font: Typography.caption
        color: NotchPalette.tertiary
        wrapMode: root.stretches ? Text.Wrap : Text.NoWrap
        textFormat: Text.PlainText
    }

    ValueText {
        objectName: "factValue"
        width: root.stretches ? root.width : implicitWidth
        value: root.fact.value
        density: ValueTexts.Compact
        font: Typography.label
        color: NotchPalette.secondary
    }
}
