import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Fusion
import QtQuick.Controls.Fusion.impl

// The window's check box, drawn as the style's check box. A checkable button rather than the
// style's CheckBox, for the reason SettingsSwitch.qml gives: Qt 6.4's CheckBox, made while a
// screen reader listens, leaves accessibility data behind that is never freed.
T.AbstractButton {
    id: control

    // What the style's indicator reads: a plain check box is never partly checked.
    readonly property int checkState: checked ? Qt.Checked : Qt.Unchecked

    checkable: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 6

    indicator: CheckIndicator {
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        control: control
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.palette.windowText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
