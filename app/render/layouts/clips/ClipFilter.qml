import QtQuick
import Nimbril

// The filter above the clips of a detail page: at rest a button reading "Filter N copies" (or
// what is typed); once filtering, a focused field bound to the notch's entry query, whose
// arrows move the selection, Return uses the selected clip and Escape clears, then leaves.
Rectangle {
    id: root

    required property vesk vesk
    required property clipsLook look
    readonly property QtObject model: ViewEnvironment.notchModel
    readonly property bool showsField: model !== null && model.isFilteringEntries && !ViewEnvironment.isStaticRender
    readonly property string query: model ? model.entryQuery : ""

    objectName: "clipFilter"
    // The line's height from its font: the button's or the field's own height follows the width
    // the filter gives it, and the filter's height would follow it round.
    implicitHeight: Math.max(glass.height, bodyMetrics.height) + 12
    radius: 8
    color: NotchPalette.fill

    ClipFilterDriver {
        id: driver
        model: root.model
        vesk: root.vesk
    }

    function begin() {
        driver.begin();
        if (ViewEnvironment.interactions)
            ViewEnvironment.interactions.setNeedsKeyboard(true);
    }
    function exit() {
        if (driver.exit() && ViewEnvironment.interactions)
            ViewEnvironment.interactions.setNeedsKeyboard(false);
    }
    function submit() {
        if (ViewEnvironment.interactions)
            ViewEnvironment.interactions.useEntry(root.vesk, driver.returnIndex());
    }

    FontMetrics {
        id: bodyMetrics
        font: Typography.body
    }

    SymbolImage {
        id: glass
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        symbol: "magnifyingglass"
        size: 11
        color: NotchPalette.tertiary
    }

    Loader {
        id: content
        x: glass.x + glass.width + 6
        width: root.width - x - 8
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.showsField ? field : button
    }

    Component {
        id: button
        Text {
            objectName: "clipFilterButton"
            text: root.query === "" ? root.look.filterButton : root.query
            font: Typography.body
            color: root.query === "" ? NotchPalette.tertiary : NotchPalette.primary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            MouseArea {
                anchors.fill: parent
                onClicked: root.begin()
            }
        }
    }

    Component {
        id: field
        TextInput {
            id: input
            objectName: "clipFilterField"
            maximumLength: TextEntry.unbounded
            // Plain typing: no input method predicts or capitalises what is typed.
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            text: root.query
            font: Typography.body
            color: NotchPalette.primary
            selectionColor: NotchPalette.fillStrong
            clip: true
            onTextEdited: root.model.entryQuery = text
            Keys.onUpPressed: driver.move(-1)
            Keys.onDownPressed: driver.move(1)
            Keys.onReturnPressed: root.submit()
            Keys.onEnterPressed: root.submit()
            Keys.onEscapePressed: root.exit()
            Component.onCompleted: driver.startFocus(input)
            Component.onDestruction: driver.stopFocus()

            Text {
                visible: input.text === ""
                text: qsTr("Filter copies")
                font: Typography.body
                color: NotchPalette.tertiary
            }
            Connections {
                target: root.model
                function onEntryQueryChanged() {
                    driver.queryChanged();
                }
            }
        }
    }
}
