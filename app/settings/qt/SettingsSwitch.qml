import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Fusion
import QtQuick.Controls.Fusion.impl

// The window's on/off switch, drawn as the style's switch. It is a checkable button rather than
// the style's Switch: that control sets itself checkable while it is being made, before QML has
// given it its own data, and with a screen reader listening Qt 6.4 then makes accessibility data
// for it that is never freed, once for every switch every pane shows.
T.AbstractButton {
    id: control

    // Where the knob stands, 0 off to 1 on, as the style's indicator reads it.
    readonly property real visualPosition: checked ? 1 : 0

    checkable: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 6

    indicator: SwitchIndicator {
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
        color: control.palette.text
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
