import QtQuick
import Nimbril

// ToolPage: an open tool's page over its ToolPageModel, scrolled inside at most 416 points: the
// form's lines 8 apart (fields drawn with the tool kit's controls at the widths their line gives
// them, bottom-aligned), the buttons with the preview at the far end (replaced by the progress
// and its Cancel once a pressed run that reports progress has gone on for 0.4 s), the working
// line with its spinner from 0.3 s (the old output dimmed under it), and the output blocks, 12
// apart. Return presses the shown primary action unless the focused control takes Return
// itself. A surface tool's live view (the mirror, the rolling script) stands in for all of it
// while the model has one, picked by its view.
Item {
    id: root

    required property QtObject model

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property QtObject interactions: ViewEnvironment.interactions
    property bool holdsKeyboard: false
    readonly property real maxHeight: 416

    readonly property bool showsSurface: model.surfaceView !== ToolPageModel.NoSurface && model.surface !== null
    readonly property bool showsWorking: model.running && model.showsWorking && !isStatic
    readonly property bool showsProgress: model.running && model.hasProgress && (model.showsProgress || isStatic)

    objectName: "toolPage"
    implicitHeight: showsSurface ? surfaceSlot.height : scroll.implicitHeight

    // The form's keyboard request. Asked a turn after the page arrives, once its opener has
    // settled the keyboard itself (the search hands it back as it opens a tool), and again when
    // another tool takes this page; without it the notch reads typed letters as a search. A page
    // whose tool has closed is on its way out, and its going settles what it held: the turn it
    // waited for may come after the next page (All Tools, the search) took the keyboard.
    readonly property bool asksKeyboard: !isStatic && model.wantsKeyboard && !showsSurface
    function followKeyboardRequest() {
        if (!interactions || !model.hasTool || asksKeyboard === holdsKeyboard)
            return;
        interactions.setNeedsKeyboard(asksKeyboard);
        holdsKeyboard = asksKeyboard;
    }
    onAsksKeyboardChanged: Qt.callLater(followKeyboardRequest)

    Component.onCompleted: {
        if (isStatic)
            return;
        model.shown();
        Qt.callLater(followKeyboardRequest);
    }
    // The panel lets its old page go a turn after the next one came: when that one is the search
    // or All Tools, it has asked for the keyboard already, and keeps it.
    Component.onDestruction: {
        const notch = ViewEnvironment.notchModel;
        const next = notch ? notch.openToolID : "";
        if (holdsKeyboard && interactions && next !== "nimbril.all-tools" && next !== "nimbril.search")
            interactions.setNeedsKeyboard(false);
    }

    // Return never reaches a form that is not shown.
    Keys.onReturnPressed: event => { event.accepted = !root.showsSurface && root.model.pressPrimary(); }
    Keys.onEnterPressed: event => { event.accepted = !root.showsSurface && root.model.pressPrimary(); }

    // The control that takes the keys is scrolled into view, a field below the fold included.
    Connections {
        target: root.Window.window
        ignoreUnknownSignals: true
        function onActiveFocusItemChanged() {
            let cell = root.Window.activeFocusItem;
            while (cell && cell.isFieldCell !== true)
                cell = cell.parent;
            let inside = cell;
            while (inside && inside !== column)
                inside = inside.parent;
            if (cell && inside && !root.showsSurface)
                scroll.keepInView(cell);
        }
    }

    Loader {
        id: surfaceSlot
        objectName: "toolSurfaceSlot"
        width: root.width
        height: item ? item.implicitHeight : 0
        active: root.showsSurface
        sourceComponent: {
            switch (root.model.surfaceView) {
            case ToolPageModel.MirrorView: return mirrorSurface;
            case ToolPageModel.TeleprompterView: return teleprompterSurface;
            default: return null;
            }
        }
    }
    Component {
        id: mirrorSurface
        MirrorSurface {
            presenter: root.model.surface
        }
    }
    Component {
        id: teleprompterSurface
        TeleprompterSurface {
            presenter: root.model.surface
        }
    }

    ClippedScroll {
        id: scroll
        objectName: "toolPageScroll"
        visible: !root.showsSurface
        width: root.width
        height: visible ? implicitHeight : 0
        maxHeight: root.maxHeight

        Column {
            id: column
            width: scroll.width
            spacing: 12

            Column {
                id: form
                objectName: "toolForm"
                width: column.width
                spacing: 8

                Repeater {
                    model: root.model.lines
                    // Width-less toggles and steppers that share a line sit side by side at their own
                    // widths, centred 16 apart, or stacked 6 apart when they do not fit; every other
                    // line shares the width by each field's fraction, 8 apart, a lone half or third
                    // field included.
                    delegate: Grid {
                        id: line
                        required property var modelData
                        readonly property bool inline: modelData.length > 1 && modelData.every(f => f.fraction === 1)
                        readonly property real share: column.width + 8
                        readonly property real naturalWidth: {
                            let sum = 16 * Math.max(cells.count - 1, 0);
                            for (let i = 0; i < cells.count; ++i) {
                                const placed = cells.itemAt(i);
                                if (placed) sum += placed.width;
                            }
                            return sum;
                        }
                        readonly property bool stacked: inline && naturalWidth > column.width
                        x: inline && !stacked ? (column.width - naturalWidth) / 2 : 0
                        columns: stacked ? 1 : Math.max(modelData.length, 1)
                        columnSpacing: inline ? 16 : 8
                        rowSpacing: 6
                        verticalItemAlignment: Grid.AlignBottom

                        Repeater {
                            id: cells
                            model: line.modelData
                            delegate: Item {
                                id: cell
                                required property var modelData
                                readonly property bool isFieldCell: true
                                width: line.inline ? (field.item ? field.item.implicitWidth : 0)
                                                   : Math.max(line.share * modelData.fraction - 8, 0)
                                height: field.implicitHeight + (label.visible ? label.implicitHeight + 4 : 0)
                                // The kit's field view draws its own label.
                                readonly property bool drawnByKit: cell.modelData.kind !== ToolPageModel.CodeField
                                                                   && cell.modelData.kind !== ToolPageModel.TextField

                                Text {
                                    id: label
                                    visible: cell.modelData.label !== "" && !cell.drawnByKit
                                    text: cell.modelData.label
                                    font: Typography.caption
                                    color: NotchPalette.secondary
                                    textFormat: Text.PlainText
                                }
                                Loader {
                                    id: field
                                    y: label.visible ? label.implicitHeight + 4 : 0
                                    width: cell.width
                                    height: item ? item.implicitHeight : 0
                                    sourceComponent: cell.drawnByKit ? kitField : textField
                                }
                                Component {
                                    id: textField
                                    ToolTextInput {
                                        objectName: "field_" + cell.modelData.id
                                        text: (root.model.values[cell.modelData.id] || {}).text || ""
                                        placeholder: cell.modelData.placeholder
                                        spokenName: cell.modelData.label !== "" ? cell.modelData.label : cell.modelData.placeholder
                                        isCode: cell.modelData.kind === ToolPageModel.CodeField
                                        isProse: cell.modelData.prose === true
                                        autofocus: cell.modelData.first === true
                                        onEdited: text => root.model.editText(cell.modelData.id, text)
                                    }
                                }
                                Component {
                                    id: kitField
                                    ToolFieldView {
                                        objectName: "field_" + cell.modelData.id
                                        // Read again on each change so a new session's item replaces the old.
                                        field: root.model.values, root.model.fieldItem(cell.modelData.id)
                                        autofocus: cell.modelData.first === true
                                    }
                                }
                            }
                        }
                    }
                }

                // The buttons with the preview at the far end, or the progress of a pressed run.
                Item {
                    objectName: "toolActions"
                    width: form.width
                    height: 24
                    visible: root.model.buttons.length > 0 || root.showsProgress

                    Row {
                        id: buttons
                        objectName: "toolButtons"
                        visible: !root.showsProgress
                        spacing: 6
                        Repeater {
                            model: root.model.buttons
                            delegate: ToolButton {
                                required property var modelData
                                title: modelData.title
                                icon: modelData.icon
                                primary: modelData.primary
                                enabled: !root.model.running
                                onPressed: root.model.press(modelData.id)
                            }
                        }
                    }
                    Text {
                        objectName: "toolPreview"
                        visible: !root.showsProgress && root.model.preview !== ""
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(parent.width - buttons.width - 6, 0))
                        horizontalAlignment: Text.AlignRight
                        text: root.model.preview
                        font: Typography.caption
                        color: NotchPalette.tertiary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                    Item {
                        id: progress
                        objectName: "toolProgress"
                        visible: root.showsProgress
                        anchors.fill: parent

                        Column {
                            width: parent.width - cancel.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Item {
                                width: parent.width
                                height: progressLabel.implicitHeight
                                Text {
                                    id: progressLabel
                                    objectName: "toolProgressLabel"
                                    width: Math.min(implicitWidth, parent.width - percent.width - 6)
                                    text: root.model.progressLabel
                                    font: Typography.caption
                                    color: NotchPalette.secondary
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                    textFormat: Text.PlainText
                                }
                                Text {
                                    id: percent
                                    anchors.right: parent.right
                                    visible: root.model.progressFraction !== undefined
                                    text: Math.round((root.model.progressFraction || 0) * 100).toLocaleString(Qt.locale(), "f", 0) + "%"
                                    font: Typography.caption
                                    color: NotchPalette.tertiary
                                    textFormat: Text.PlainText
                                }
                            }
                            ProgressBar {
                                width: parent.width
                                height: 4
                                fraction: root.model.progressFraction
                            }
                        }
                        ToolButton {
                            id: cancel
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            title: "Cancel"
                            onPressed: root.model.cancel()
                        }
                    }
                }
            }

            Row {
                objectName: "toolWorking"
                visible: root.showsWorking
                spacing: 6
                ProgressRing {
                    objectName: "toolWorkingSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    lineWidth: 1.5
                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                        running: root.showsWorking
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Working…"
                    font: Typography.caption
                    color: NotchPalette.tertiary
                    textFormat: Text.PlainText
                }
            }

            Column {
                objectName: "toolOutput"
                visible: root.model.blocks.length > 0
                width: column.width
                spacing: 8
                opacity: root.showsWorking ? 0.4 : 1
                Behavior on opacity {
                    NumberAnimation {
                        duration: ViewEnvironment.motion.hover.duration
                        easing: ViewEnvironment.motion.hover.easing
                    }
                }
                Repeater {
                    model: root.model.blocks
                    delegate: ToolBlockView {
                        required property var modelData
                        block: modelData
                        page: root.model
                        width: column.width
                    }
                }
            }
        }
    }
}
