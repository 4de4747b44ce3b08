import QtQuick
import QtQuick.Layouts

// Three bars 8, 11 and 14 pt high, the first `level` of them lit, and the level's word.
RowLayout {
    id: meter

    // 1 low, 2 medium, 3 high.
    property int level: 1
    property string label: "Low"

    spacing: 3
    Accessible.role: Accessible.StaticText
    Accessible.name: "Energy impact: " + label

    Repeater {
        model: 3
        Rectangle {
            required property int index
            objectName: "energyBar" + (index + 1)
            readonly property bool lit: index + 1 <= meter.level
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 4
            Layout.preferredHeight: 3 * (index + 1) + 5
            radius: 1
            color: !lit ? Qt.alpha(meter.palette.placeholderText, 0.2)
                 : meter.level === 3 ? "#ff3b30"
                 : meter.level === 2 ? "#ffcc00"
                 : "#34c759"
        }
    }
    Text {
        text: meter.label
        leftPadding: 2
        font.pixelSize: 11
        color: meter.palette.placeholderText
    }
}
