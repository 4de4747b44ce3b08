import QtQuick
import Nimbril

// The search page of the open panel: the field, the ranked results of its query under their
// headings, and a footer naming what the keys will do. The notch window takes the arrows,
// Return and Escape before the field; the page takes typing and clicks.
Item {
    id: root

    required property SearchPagePresenter presenter
    required property QtObject model

    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property string query: model.searchQuery
    // The arrows once took the screen reader to a result: typing again brings it back to the
    // field, which has had the keys all along.
    readonly property bool selectedByArrows: presenter.selectedByArrows
    property bool resultWasHeard: false
    onSelectedByArrowsChanged: if (selectedByArrows) resultWasHeard = true

    implicitHeight: column.implicitHeight

    Component.onCompleted: if (!isStatic) presenter.shown()
    Component.onDestruction: presenter.released()

    Connections {
        target: root.presenter
        function onFocusRequested() { field.item && field.item.forceActiveFocus() }
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        Rectangle {
            objectName: "searchField"
            width: parent.width
            height: Math.max(glass.height, field.height) + 14
            radius: 8
            color: NotchPalette.fill

            SymbolImage {
                id: glass
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                symbol: "magnifyingglass"
                size: 11
                color: NotchPalette.tertiary
            }
            Loader {
                id: field
                anchors.left: glass.right
                anchors.leftMargin: 6
                anchors.right: clear.visible ? clear.left : parent.right
                anchors.rightMargin: clear.visible ? 6 : 8
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.isStatic ? staticText : input
            }
            SymbolImage {
                id: clear
                objectName: "searchClear"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isStatic && root.query !== ""
                symbol: "xmark.circle.fill"
                size: 11
                color: NotchPalette.tertiary
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Clear search")
                Accessible.onPressAction: root.presenter.clear()
                TapHandler {
                    onTapped: root.presenter.clear()
                }
            }
        }

        // Made anew each time the query turns non-blank, so the held height starts over.
        Loader {
            objectName: "searchResults"
            width: parent.width
            active: root.presenter.showsResults
            visible: active
            sourceComponent: results
        }

        SearchFooter {
            objectName: "searchFooter"
            visible: root.presenter.showsResults
            width: parent.width
            height: visible ? implicitHeight : 0
            presenter: root.presenter
        }
    }

    Component {
        id: input
        TextInput {
            objectName: "searchInput"
            maximumLength: TextEntry.unbounded
            text: root.query
            font: Typography.body
            color: NotchPalette.primary
            selectionColor: NotchPalette.accent
            clip: true
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            onTextEdited: root.model.searchQuery = text
            Accessible.role: Accessible.EditableText
            Accessible.name: root.presenter.placeholder
            KeyboardFocus.selected: activeFocus && root.resultWasHeard && !root.selectedByArrows
            Component.onCompleted: root.presenter.fieldShown()
            Component.onDestruction: root.presenter.fieldHidden()
            Text {
                anchors.fill: parent
                visible: parent.text === ""
                text: root.presenter.placeholder
                font: Typography.body
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: staticText
        Text {
            objectName: "searchStaticText"
            text: root.query !== "" ? root.query : root.presenter.placeholder
            font: Typography.body
            color: root.query !== "" ? NotchPalette.primary : NotchPalette.tertiary
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }

    Component {
        id: results
        HoldsTallestHeight {
            Item {
                width: parent.width
                implicitHeight: root.presenter.noMatch !== "" ? noMatch.implicitHeight : scroll.implicitHeight
                Text {
                    id: noMatch
                    objectName: "searchNoMatch"
                    visible: root.presenter.noMatch !== ""
                    width: parent.width
                    text: root.presenter.noMatch
                    // A long query wraps at its words inside the page (anywhere in one longer
                    // than a line), never past its edge.
                    wrapMode: Text.Wrap
                    font: Typography.body
                    color: NotchPalette.secondary
                    textFormat: Text.PlainText
                }
                ClippedScroll {
                    id: scroll
                    objectName: "searchScroll"
                    width: parent.width
                    visible: root.presenter.noMatch === ""
                    maxHeight: 346
                    Column {
                        id: list
                        width: scroll.width
                        spacing: 1

                        // After every change of what the page shows, the selected row is brought
                        // into view: rows are updated in place rather than made anew.
                        function revealSelected() {
                            for (let i = 0; i < rows.count; ++i) {
                                const slot = rows.itemAt(i);
                                if (slot && slot.item && slot.item.isSelected) {
                                    scroll.keepInView(slot.item);
                                    return;
                                }
                            }
                        }
                        Component.onCompleted: Qt.callLater(list.revealSelected)
                        Connections {
                            target: root.presenter
                            function onChanged() { Qt.callLater(list.revealSelected) }
                        }
                        Connections {
                            target: root.presenter.entries
                            function onRowsInserted() { Qt.callLater(list.revealSelected) }
                            function onRowsRemoved() { Qt.callLater(list.revealSelected) }
                            function onDataChanged() { Qt.callLater(list.revealSelected) }
                        }

                        Repeater {
                            id: rows
                            model: root.presenter.entries
                            delegate: Loader {
                                id: slot
                                required property var entry
                                width: scroll.width
                                // The selected row stays in view as the list moves under it.
                                onYChanged: if (item && item.isSelected) scroll.keepInView(item)
                                sourceComponent: entry.heading !== undefined ? heading : row
                                Component {
                                    id: heading
                                    SearchHeading { text: slot.entry.heading }
                                }
                                Component {
                                    id: row
                                    SearchRow {
                                        entry: slot.entry
                                        selectedByArrows: root.selectedByArrows
                                        onClicked: ViewEnvironment.interactions && ViewEnvironment.interactions.runSearchResult(entry.index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
