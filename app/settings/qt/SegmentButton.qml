import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import QtQuick.Controls.Fusion
import QtQuick.Controls.Fusion.impl

// One segment of a SegmentBar, drawn as the style's tab button, chosen while it is its bar's
// current one. A button rather than the style's TabButton: that control sets itself checkable
// while it is being made, before QML has given it its own data, and with a screen reader
// listening Qt 6.4 then makes accessibility data for it that is never freed, once for every
// segment every pane shows.
T.AbstractButton {
    id: control

    readonly property Item bar: parent ? parent.parent : null

    checked: bar !== null && bar.currentItem === control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    horizontalPadding: 4
    spacing: 6
    z: checked
    Accessible.role: Accessible.PageTab
    Accessible.checkable: true
    Accessible.checked: checked
    onClicked: if (bar) bar.chosen(bar.indexOf(control))

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        text: control.text
        font: control.font
        color: control.palette.buttonText
    }

    background: Rectangle {
        y: control.checked ? 0 : 2
        implicitHeight: 21
        height: control.height - (control.checked ? 0 : 2)
        border.color: Qt.lighter(Fusion.outline(control.palette), 1.1)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: control.checked ? Qt.lighter(Fusion.tabFrameColor(control.palette), 1.04)
                                       : Qt.darker(Fusion.tabFrameColor(control.palette), 1.08)
            }
            GradientStop {
                position: control.checked ? 0 : 0.85
                color: control.checked ? Qt.lighter(Fusion.tabFrameColor(control.palette), 1.04)
                                       : Qt.darker(Fusion.tabFrameColor(control.palette), 1.08)
            }
            GradientStop {
                position: 1
                color: control.checked ? Fusion.tabFrameColor(control.palette)
                                       : Qt.darker(Fusion.tabFrameColor(control.palette), 1.16)
            }
        }
    }
}
