import QtQuick
import Nimbril

// ToolSegments: picks one option of a list. Short lists draw pill segments side by side in a
// pill track (each segment an equal share of the width; the chosen one white with black text);
// six or more options, unless at most seven with titles of at most five characters, draw a menu
// button with the chosen title and a chevron, which pops up every option at the pointer. A
// selection that matches no option lights no segment and leaves the menu with the chevron only.
// `options` is a list of {title, value}; `selected` gives the chosen value. A row of several
// choices may ask for segments as wide as their own titles (`equalSegments` false) and for less
// room around a title than the 16 points of `segmentPadding`.
Item {
    id: root

    property var options: []
    property string selection
    property real segmentPadding: 16
    property bool equalSegments: true

    signal selected(string value)

    readonly property bool usesMenu: ToolControls.choiceUsesMenu(options.map(o => o.title))
    readonly property string selectedTitle: {
        const found = options.find(o => o.value === selection);
        return found ? found.title : "";
    }
    readonly property real segmentWidth: {
        let widest = 0;
        for (let i = 0; i < measures.count; ++i)
            widest = Math.max(widest, measures.itemAt(i) ? measures.itemAt(i).implicitWidth : 0);
        return widest + segmentPadding;
    }
    // Every segment's title with its padding, for segments as wide as their titles.
    readonly property real titlesWidth: {
        let sum = 0;
        for (let i = 0; i < measures.count; ++i)
            sum += (measures.itemAt(i) ? measures.itemAt(i).implicitWidth : 0) + segmentPadding;
        return sum;
    }
    function titleWidth(index) {
        const measure = measures.itemAt(index);
        return (measure ? measure.implicitWidth : 0) + segmentPadding;
    }

    objectName: "toolSegments"
    implicitWidth: usesMenu ? menu.implicitWidth
                            : (equalSegments ? segmentWidth * options.length : titlesWidth) + 2 * Math.max(options.length - 1, 0) + 4
    implicitHeight: usesMenu ? menu.implicitHeight : track.implicitHeight

    // Measures each title once, for the segments' natural width.
    Repeater {
        id: measures
        model: root.usesMenu ? [] : root.options
        delegate: Text {
            required property var modelData
            visible: false
            text: modelData.title
            font: Typography.button
            textFormat: Text.PlainText
        }
    }

    Rectangle {
        id: track
        objectName: "segmentsTrack"
        visible: !root.usesMenu
        width: root.width
        height: root.height
        implicitHeight: segments.implicitHeight + 4
        radius: height / 2
        color: NotchPalette.fill
        Row {
            id: segments
            x: 2
            y: 2
            spacing: 2
            Repeater {
                model: root.usesMenu ? [] : root.options
                delegate: MouseArea {
                    id: segment
                    required property var modelData
                    required property int index
                    readonly property bool chosen: modelData.value === root.selection
                    objectName: "segment"
                    width: root.equalSegments ? Math.max(0, (root.width - 4 - 2 * (root.options.length - 1)) / root.options.length)
                                              : (root.titlesWidth, root.titleWidth(index))
                    height: label.implicitHeight + 10
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.title
                    Accessible.checked: chosen
                    onClicked: root.selected(modelData.value)
                    activeFocusOnTab: true
                    Keys.onSpacePressed: root.selected(modelData.value)
                    Keys.onReturnPressed: root.selected(modelData.value)
                    Keys.onEnterPressed: root.selected(modelData.value)
                    Rectangle {
                        objectName: "segmentFill"
                        anchors.fill: parent
                        radius: height / 2
                        color: segment.chosen ? NotchPalette.primary : "transparent"
                        Behavior on color {
                            ColorAnimation {
                                duration: ViewEnvironment.motion.hover.duration
                                easing: ViewEnvironment.motion.hover.easing
                            }
                        }
                    }
                    Text {
                        id: label
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width - root.segmentPadding)
                        text: segment.modelData.title
                        font: Typography.button
                        color: segment.chosen ? "black" : NotchPalette.secondary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                    FocusRing {}
                }
            }
        }
    }

    OptionMenu {
        id: menu
        visible: root.usesMenu
        enabled: visible
        options: root.options
        title: root.selectedTitle
        selected: root.selection
        onChosen: value => root.selected(value)
    }
}
