import QtQuick
import Nimbril

// ToolPage: an open tool's page over its ToolPageModel: the form's lines (fields drawn with the
// tool kit's controls at the widths their line gives them, bottom-aligned), the preview and
// buttons (replaced by the progress and its Cancel once a pressed run has gone on for 0.4 s),
// the working line from 0.3 s, and the output blocks. Return presses the primary action unless
// the focused control takes Return itself. A surface tool's live view (the mirror, the rolling
// script) stands in for all of it while the model has one, picked by its kind.
Item {
    id: root

    required property QtObject model

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property QtObject interactions: ViewEnvironment.interactions
    property bool holdsKeyboard: false

    readonly property bool showsSurface: model.surfaceKind !== "" && model.surface !== null

    objectName: "toolPage"
    implicitHeight: showsSurface ? surfaceSlot.height : column.implicitHeight

    // The form's keyboard request. Asked a turn after the page arrives, once its opener has
    // settled the keyboard itself (the search hands it back as it opens a tool), and again when
    // another tool takes this page; without it the notch reads typed letters as a search.
    readonly property bool asksKeyboard: !isStatic && model.wantsKeyboard && !showsSurface
    function followKeyboardRequest() {
        if (!interactions || asksKeyboard === holdsKeyboard)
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
    Component.onDestruction: {
        if (holdsKeyboard && interactions)
            interactions.setNeedsKeyboard(false);
    }

    // Return never reaches a form that is not shown.
    Keys.onReturnPressed: event => { event.accepted = !root.showsSurface && root.model.pressPrimary(); }
    Keys.onEnterPressed: event => { event.accepted = !root.showsSurface && root.model.pressPrimary(); }

    Loader {
        id: surfaceSlot
        objectName: "toolSurfaceSlot"
        width: root.width
        height: item ? item.implicitHeight : 0
        active: root.showsSurface
        sourceComponent: {
            switch (root.model.surfaceKind) {
            case "MirrorSurface.qml": return mirrorSurface;
            case "TeleprompterSurface.qml": return teleprompterSurface;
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

    Column {
        id: column
        visible: !root.showsSurface
        width: root.width
        spacing: 10

        Repeater {
            model: root.model.lines
            // Width-less toggles and steppers that share a line sit side by side at their own
            // widths, centred 16 apart, or stacked 6 apart when they do not fit; every other line
            // shares the width by each field's fraction, 8 apart.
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
                        width: line.inline ? (field.item ? field.item.implicitWidth : 0)
                                           : Math.max(line.share * (line.modelData.length > 1 ? modelData.fraction : 1) - 8, 0)
                        height: field.implicitHeight + (label.visible ? label.implicitHeight + 4 : 0)
                        readonly property bool drawnByKit: ["number", "pairs", "file", "toggle"].indexOf(modelData.kind) >= 0

                        Text {
                            id: label
                            // The kit's field view draws its own label.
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
                            sourceComponent: {
                                switch (cell.modelData.kind) {
                                case "code":
                                case "text": return textField;
                                case "color": return colorField;
                                case "choice": return choiceField;
                                default: return kitField;
                                }
                            }
                        }
                        Component {
                            id: textField
                            ToolTextInput {
                                objectName: "field_" + cell.modelData.id
                                text: (root.model.values[cell.modelData.id] || {}).text || ""
                                placeholder: cell.modelData.placeholder
                                isCode: cell.modelData.kind === "code"
                                isProse: cell.modelData.prose === true
                                autofocus: cell.modelData.first === true
                                onEdited: text => root.model.editText(cell.modelData.id, text)
                            }
                        }
                        Component {
                            id: colorField
                            ToolColorField {
                                objectName: "field_" + cell.modelData.id
                                autofocus: cell.modelData.first === true
                                text: (root.model.values[cell.modelData.id] || {}).text || ""
                                onEdited: text => root.model.editText(cell.modelData.id, text)
                            }
                        }
                        Component {
                            id: choiceField
                            ToolSegments {
                                objectName: "field_" + cell.modelData.id
                                options: cell.modelData.options
                                selection: (root.model.values[cell.modelData.id] || {}).text || ""
                                onSelected: value => root.model.editText(cell.modelData.id, value)
                            }
                        }
                        Component {
                            id: kitField
                            ToolFieldView {
                                objectName: "field_" + cell.modelData.id
                                // Read again on each change so a new session's item replaces the old.
                                field: root.model.values, root.model.fieldItem(cell.modelData.id)
                            }
                        }
                    }
                }
            }
        }

        // The buttons and preview, or the progress of a pressed run past 0.4 s.
        Item {
            width: column.width
            height: 24
            visible: root.model.buttons.length > 0 || root.model.preview !== "" || progress.visible

            Row {
                objectName: "toolButtons"
                visible: !progress.visible
                anchors.right: parent.right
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
                visible: !progress.visible && root.model.preview !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.preview
                font: Typography.caption
                color: NotchPalette.tertiary
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Row {
                id: progress
                objectName: "toolProgress"
                visible: root.model.running && (root.model.showsProgress || root.isStatic)
                anchors.fill: parent
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.progressLabel
                    font: Typography.caption
                    color: NotchPalette.secondary
                    textFormat: Text.PlainText
                }
                ProgressBar {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(parent.width - 200, 40)
                    fraction: root.model.progressFraction
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.progressFraction !== undefined
                    text: Math.round((root.model.progressFraction || 0) * 100) + "%"
                    font: Typography.caption
                    color: NotchPalette.tertiary
                }
                ToolButton {
                    title: "Cancel"
                    onPressed: root.model.cancel()
                }
            }
        }

        Text {
            objectName: "toolWorking"
            visible: root.model.running && root.model.showsWorking
            text: root.model.progressLabel
            font: Typography.caption
            color: NotchPalette.tertiary
        }

        Column {
            objectName: "toolOutput"
            width: column.width
            spacing: 10
            opacity: root.model.running && root.model.showsProgress ? 0.4 : 1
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
