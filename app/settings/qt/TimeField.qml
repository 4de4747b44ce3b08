import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// A time of day in hours and minutes, as a minute of the day. It is a time on the wall clock, not
// a moment of today: on a day whose clocks skip or repeat it, it still reads and stores as it is.
RowLayout {
    id: field

    property int minutes: 0
    // What its row calls it ("From"), the first word of its two boxes' names.
    property string name
    signal chosen(int minutes)

    spacing: 2
    SpinBox {
        objectName: "hours"
        Accessible.name: field.name + " hours"
        // The range as assistive technology reads it.
        readonly property real minimumValue: from
        readonly property real maximumValue: to
        from: 0
        to: 23
        value: Math.floor(field.minutes / 60)
        editable: true
        textFromValue: (v) => (v < 10 ? "0" : "") + v
        onValueModified: field.chosen(value * 60 + field.minutes % 60)
        Layout.preferredWidth: 64
    }
    Label { text: ":"; font.pixelSize: 13 }
    SpinBox {
        objectName: "minutes"
        Accessible.name: field.name + " minutes"
        // The range as assistive technology reads it.
        readonly property real minimumValue: from
        readonly property real maximumValue: to
        from: 0
        to: 59
        value: field.minutes % 60
        editable: true
        textFromValue: (v) => (v < 10 ? "0" : "") + v
        onValueModified: field.chosen(Math.floor(field.minutes / 60) * 60 + value)
        Layout.preferredWidth: 64
    }
}
