import QtQuick
import Nimbril

// The lower part of the editor: everything that can be added, grouped and searchable, then the
// directory's extensions not installed yet. A row is added by a click, by Return in the field or
// by dragging it into a place; a listing opens in Settings, after the layout is saved. While an
// item of the notch is dragged over it, the dock is where it is dropped to be removed.
Item {
    id: dock

    required property QtObject editor
    required property Item editorView
    property QtObject interactions: null

    readonly property QtObject content: editor.content
    readonly property bool isStatic: ViewEnvironment.isStaticRender
    readonly property bool isTarget: editor.targetZone === "dock"
    readonly property string query: content ? content.addQuery : ""
    readonly property bool hasRows: content !== null && (content.dockGroups.length > 0 || content.dockListings.length > 0)
    property bool isSearching: false

    objectName: "editorDock"
    implicitHeight: column.implicitHeight + 16

    Component.onCompleted: {
        editorView.registerZone("dock", dock);
        if (!isStatic && content)
            content.dockShown();
    }
    // The inspector takes the dock's place, or the editor closes: a field that goes keeps no keys,
    // and its focus going with it tells nothing.
    Component.onDestruction: {
        editorView.unregisterZone("dock");
        if (isSearching && content)
            content.searchFocused(false);
    }
    onIsSearchingChanged: {
        if (isSearching && !isStatic)
            input.forceActiveFocus();
        else if (!isSearching)
            input.focus = false;
        if (content)
            content.searchFocused(isSearching);
    }
    onQueryChanged: if (scroll) scroll.offset = 0

    Connections {
        target: dock.content
        function onFocusSearch() { dock.isSearching = true; }
    }

    Rectangle {
        objectName: "editorDockBackground"
        anchors.fill: parent
        radius: 14
        color: dock.isTarget ? NotchPalette.fillStrong
                             : Qt.rgba(NotchPalette.fill.r, NotchPalette.fill.g, NotchPalette.fill.b, NotchPalette.fill.a * 0.6)
    }

    property alias scroll: listScroll

    Column {
        id: column
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 6

        Item {
            width: parent.width
            implicitHeight: field.implicitHeight
            Text {
                id: addLabel
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Add")
                textFormat: Text.PlainText
                font: Typography.caption
                color: NotchPalette.secondary
            }
            Rectangle {
                id: field
                objectName: "dockSearchField"
                x: addLabel.width + 8
                width: parent.width - x
                implicitHeight: Math.max(input.implicitHeight, 14) + 12
                radius: 8
                color: NotchPalette.fill
                opacity: dock.isTarget ? 0 : 1
                enabled: !dock.isTarget

                TapHandler { onTapped: dock.isSearching = true }

                SymbolImage {
                    id: glass
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: 11
                    color: NotchPalette.tertiary
                }
                Text {
                    objectName: "dockSearchStatic"
                    visible: dock.isStatic
                    x: glass.x + glass.width + 6
                    width: clear.x - 6 - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: dock.query !== "" ? dock.query : qsTr("Find a vesk, a tool or an extension")
                    textFormat: Text.PlainText
                    font: Typography.body
                    color: dock.query !== "" ? NotchPalette.primary : NotchPalette.tertiary
                    elide: Text.ElideRight
                }
                TextInput {
                    id: input
                    objectName: "dockSearchInput"
                    maximumLength: TextEntry.unbounded
                    visible: !dock.isStatic
                    x: glass.x + glass.width + 6
                    width: clear.x - 6 - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: dock.query
                    font: Typography.body
                    color: NotchPalette.primary
                    selectionColor: NotchPalette.accent
                    clip: true
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onTextEdited: if (dock.content) dock.content.addQuery = text
                    // A press on the text takes the focus itself.
                    onActiveFocusChanged: dock.isSearching = activeFocus
                    Keys.onReturnPressed: if (dock.content) dock.content.submitSearch()
                    Keys.onEnterPressed: if (dock.content) dock.content.submitSearch()
                    Keys.onEscapePressed: {
                        if (dock.query !== "")
                            dock.content.addQuery = "";
                        else
                            dock.isSearching = false;
                    }
                    Text {
                        anchors.fill: parent
                        visible: parent.text === ""
                        text: qsTr("Find a vesk, a tool or an extension")
                        font: Typography.body
                        color: NotchPalette.tertiary
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                    }
                }
                SymbolImage {
                    id: clear
                    objectName: "dockClearSearch"
                    x: parent.width - 8 - width
                    anchors.verticalCenter: parent.verticalCenter
                    visible: dock.query !== ""
                    symbol: "xmark.circle.fill"
                    size: 11
                    color: NotchPalette.tertiary
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Clear search")
                    TapHandler { onTapped: if (dock.content) dock.content.addQuery = "" }
                }
            }
            Row {
                objectName: "dropToRemove"
                visible: dock.isTarget
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                SymbolImage {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "minus.circle"
                    size: 11
                    color: NotchPalette.secondary
                }
                Text {
                    text: qsTr("Drop to remove")
                    textFormat: Text.PlainText
                    font: Typography.caption
                    color: NotchPalette.secondary
                }
            }
        }

        HoldsTallestHeight {
            width: parent.width
            Item {
                width: parent.width
                implicitHeight: dock.hasRows ? listScroll.implicitHeight : Math.max(34, noMatch.implicitHeight)
                Text {
                    id: noMatch
                    objectName: "dockNoMatch"
                    visible: !dock.hasRows
                    width: parent.width
                    height: Math.max(34, implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: dock.content ? dock.content.noMatchText : ""
                    textFormat: Text.PlainText
                    // A long query wraps at its words inside the dock (anywhere in one longer
                    // than a line), never past its edge.
                    wrapMode: Text.Wrap
                    font: Typography.body
                    color: NotchPalette.tertiary
                }
                ClippedScroll {
                    id: listScroll
                    objectName: "dockScroll"
                    visible: dock.hasRows
                    width: parent.width
                    maxHeight: 200
                    Column {
                        width: listScroll.width
                        spacing: 1
                        Repeater {
                            model: dock.content ? dock.content.dockGroups : []
                            delegate: Column {
                                id: group
                                required property var modelData
                                width: listScroll.width
                                spacing: 1
                                DockHeading {
                                    objectName: "dockHeading"
                                    text: group.modelData.title
                                }
                                Repeater {
                                    model: group.modelData.entries
                                    delegate: Loader {
                                        id: slot
                                        required property var modelData
                                        width: listScroll.width
                                        sourceComponent: modelData.placed !== "" ? placedRow : addableRow
                                        Component {
                                            id: placedRow
                                            AddRow {
                                                objectName: "dockRow_" + slot.modelData.id
                                                entry: slot.modelData
                                                placed: slot.modelData.placed
                                            }
                                        }
                                        Component {
                                            id: addableRow
                                            EditableItem {
                                                objectName: "dockRow_" + slot.modelData.id
                                                editor: dock.editor
                                                editorView: dock.editorView
                                                zone: "dock"
                                                key: slot.modelData.id
                                                isTool: slot.modelData.isTool
                                                removable: false
                                                selects: false
                                                onActivated: dock.content.addFromDock(slot.modelData.id)
                                                AddRow {
                                                    width: parent.width
                                                    entry: slot.modelData
                                                    action: slot.modelData.action
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        Item {
                            visible: dock.content !== null && dock.content.dockListings.length > 0
                            width: listScroll.width
                            height: visible ? directoryHeading.implicitHeight : 0
                            DockHeading {
                                id: directoryHeading
                                text: qsTr("From the directory")
                            }
                            Text {
                                objectName: "browseAll"
                                visible: dock.content !== null && dock.content.showsBrowseAll
                                anchors.right: parent.right
                                anchors.baseline: directoryHeading.baseline
                                leftPadding: 6
                                rightPadding: 6
                                text: qsTr("Browse All\u2026")
                                textFormat: Text.PlainText
                                font: Typography.caption
                                color: NotchPalette.secondary
                                Accessible.role: Accessible.Button
                                TapHandler { onTapped: dock.content.openListing("") }
                            }
                        }
                        Repeater {
                            model: dock.content ? dock.content.dockListings : []
                            delegate: DirectoryRow {
                                required property var modelData
                                objectName: "directoryRow_" + modelData.id
                                width: listScroll.width
                                listing: modelData
                                TapHandler { onTapped: dock.content.openListing(parent.listing.id) }
                            }
                        }
                    }
                }
            }
        }
    }
}
