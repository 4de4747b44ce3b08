import QtQuick
import Nimbril

// TeleprompterSurface: the rolling script and its control row, 8 points apart. The script area is
// 150 points tall and clipped; the text stands 16 points in from each side at its natural height
// and is only moved, frame by frame while rolling and never while paused or in a still render.
// Its top 18 points and bottom fifth fade into the stage. A tap on the area pauses or rolls on.
// Shown, it holds the notch open; hidden or gone, it pauses and lets the notch go.
Item {
    id: root

    // A TeleprompterSurfacePresenter.
    required property QtObject presenter

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property bool onScreen: visible && !isStatic

    objectName: "teleprompterSurface"
    implicitHeight: column.implicitHeight

    function follow() {
        if (!presenter || isStatic)
            return;
        if (onScreen)
            presenter.appear();
        else
            presenter.disappear();
    }
    onOnScreenChanged: follow()
    onPresenterChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: {
        if (presenter && !isStatic)
            presenter.disappear();
    }

    Column {
        id: column
        width: root.width
        spacing: 8

        Item {
            id: area
            objectName: "scriptArea"
            width: column.width
            height: 150
            clip: true

            Text {
                id: script
                objectName: "scriptText"
                x: 16
                y: root.presenter ? -root.presenter.textShift : 0
                width: Math.max(0, area.width - 32)
                text: root.presenter ? root.presenter.script : ""
                font.family: Typography.body.family
                font.weight: Font.Medium
                font.pixelSize: root.presenter ? root.presenter.fontSize : 24
                color: NotchPalette.primary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                // The spacing goes between lines: each line is as tall as the font's own line
                // and the spacing, and the last one's spacing is not counted.
                lineHeightMode: Text.FixedHeight
                lineHeight: metrics.height + spacing
                readonly property real spacing: root.presenter ? root.presenter.lineSpacing : 0
                readonly property real naturalHeight: lineCount > 0 ? lineCount * lineHeight - spacing : 0
                onNaturalHeightChanged: if (root.presenter) root.presenter.setScriptHeight(naturalHeight)
                Component.onCompleted: if (root.presenter) root.presenter.setScriptHeight(naturalHeight)
            }
            FontMetrics {
                id: metrics
                font: script.font
            }

            Rectangle {
                objectName: "topFade"
                width: area.width
                height: 18
                gradient: Gradient {
                    GradientStop { position: 0; color: NotchPalette.stage }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            Rectangle {
                objectName: "bottomFade"
                y: area.height * 0.8
                width: area.width
                height: area.height - y
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: NotchPalette.stage }
                }
            }

            TapHandler {
                onTapped: root.presenter.togglePlay()
            }
            FrameAnimation {
                objectName: "scriptFrames"
                running: root.onScreen && root.presenter !== null && root.presenter.rolling
                onTriggered: root.presenter.frame()
            }
        }

        Item {
            objectName: "prompterControls"
            width: column.width
            height: Math.max(32, choices.implicitHeight)

            Row {
                id: glyphs
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                RoundGlyph {
                    objectName: "editGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "pencil"
                    label: "Edit the script"
                    onActivated: root.presenter.editScript()
                }
                RoundGlyph {
                    objectName: "fromTopGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.counterclockwise"
                    label: "From the top"
                    onActivated: root.presenter.fromTheTop()
                }
                RoundGlyph {
                    objectName: "playGlyph"
                    anchors.verticalCenter: parent.verticalCenter
                    primary: true
                    symbol: root.presenter ? root.presenter.playSymbol : "play.fill"
                    label: root.presenter ? root.presenter.playLabel : ""
                    onActivated: root.presenter.togglePlay()
                }
            }

            // After a flexible space of at least 8 points, the choices at their natural size.
            Row {
                id: choices
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ToolSegments {
                    objectName: "speedChoice"
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    // Two choices beside three glyphs fit the narrowest page with segments as wide
                    // as their titles.
                    equalSegments: false
                    segmentPadding: 12
                    options: root.presenter ? root.presenter.speedOptions : []
                    selection: root.presenter ? root.presenter.speed : ""
                    onSelected: value => root.presenter.chooseSpeed(value)
                    HoverHandler { id: speedHover }
                    Accessible.name: "Speed"
                    NotchTip {
                        shown: speedHover.hovered
                        text: "Speed"
                    }
                }
                ToolSegments {
                    objectName: "sizeChoice"
                    anchors.verticalCenter: parent.verticalCenter
                    width: implicitWidth
                    height: implicitHeight
                    equalSegments: false
                    segmentPadding: 12
                    options: root.presenter ? root.presenter.sizeOptions : []
                    selection: root.presenter ? root.presenter.size : ""
                    onSelected: value => root.presenter.chooseSize(value)
                    HoverHandler { id: sizeHover }
                    Accessible.name: "Text size"
                    NotchTip {
                        shown: sizeHover.hovered
                        text: "Text size"
                    }
                }
            }
        }
    }
}
