import QtQuick

// The ring around a control that has the keyboard, drawn just outside its parent's edges in the
// highlight colour, so that every stop of the window shows where the keys go whatever its style
// draws (the style draws none on some controls and a faint one on others).
Rectangle {
    // Whether it shows: by default while the keyboard brought the focus to its parent.
    property bool shown: parent ? parent.visualFocus === true : false

    anchors.fill: parent
    anchors.margins: -3
    radius: 5
    color: "transparent"
    border.width: 2
    border.color: parent && parent.palette ? parent.palette.highlight : "transparent"
    visible: shown
    z: 100
}
