import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril

// The settings window: a sidebar of the six panes and the selected pane beside it. Panes other
// than General come in their own time; their slot says so.
ApplicationWindow {
    id: root

    required property QtObject selection
    required property QtObject settings
    required property QtObject general
    // The window's colours, light or dark.
    required property QtObject settingsPalette
    // The Vesks pane's face; none leaves its slot empty.
    property QtObject vesks: null
    // The Agents, Command Line and About panes' faces; none leaves those panes' slots.
    property QtObject agents: null
    property QtObject commandLine: null
    property QtObject about: null
    // The Feedback pane's face; none leaves its slot.
    property QtObject feedback: null

    readonly property var panes: [
        { title: "General", symbol: "gearshape" },
        { title: "Vesks", symbol: "square.grid.2x2" },
        { title: "Agents", symbol: "sparkles" },
        { title: "Command Line", symbol: "terminal" },
        { title: "Feedback", symbol: "bubble.left.and.exclamationmark.bubble.right" },
        { title: "About", symbol: "info.circle" }
    ]

    title: "Nimbril Settings"
    width: 940
    height: 880
    minimumWidth: 860
    minimumHeight: 840
    color: palette.window
    function applyPalette() {
        const roles = settingsPalette.roles
        for (const role in roles)
            palette[role] = roles[role]
    }
    Component.onCompleted: applyPalette()
    // Told each time a request (a link, the notch's menu) brings the open window forward again.
    signal broughtForward()
    Connections {
        target: root.settingsPalette
        function onChanged() { root.applyPalette() }
    }

    // Ctrl+Tab and Ctrl+PageDown show the next pane, Ctrl+Shift+Tab and Ctrl+PageUp the one before,
    // from wherever the keys are in the window, going round from the last pane to the first as the
    // desktop's tabbed windows do. A control that takes every key (a shortcut recorder while it
    // records) keeps them, and a sheet or an open list over the pane holds them.
    Shortcut {
        objectName: "nextPaneShortcut"
        sequences: ["Ctrl+Tab", "Ctrl+PgDown"]
        onActivated: root.showPaneBeside(1)
    }
    Shortcut {
        objectName: "previousPaneShortcut"
        sequences: ["Ctrl+Shift+Tab", "Ctrl+PgUp"]
        onActivated: root.showPaneBeside(-1)
    }
    // The keys go to the sidebar first, so no control of the pane that goes holds them as it goes,
    // and the sidebar then says the pane it shows.
    function showPaneBeside(step) {
        sidebar.forceActiveFocus(Qt.TabFocusReason)
        root.selection.pane = (root.selection.pane + step + root.panes.length) % root.panes.length
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.preferredWidth: 180
            Layout.fillHeight: true
            color: Qt.darker(root.palette.window, 1.04)

            ListView {
                id: sidebar
                objectName: "settingsSidebar"
                anchors.fill: parent
                anchors.topMargin: 12
                anchors.margins: 8
                spacing: 2
                model: root.panes
                currentIndex: root.selection.pane
                // A stop of the keyboard: Tab comes here, the arrows choose the pane at once.
                activeFocusOnTab: true
                keyNavigationEnabled: true
                Accessible.role: Accessible.List
                Accessible.name: "Settings"
                onCurrentIndexChanged: if (currentIndex !== root.selection.pane) root.selection.pane = currentIndex
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property var modelData
                    objectName: "sidebarRow-" + index
                    width: ListView.view.width
                    height: 30
                    // Its name; the row draws it itself.
                    text: modelData.title
                    focusPolicy: Qt.NoFocus
                    highlighted: ListView.isCurrentItem
                    Accessible.name: modelData.title
                    Accessible.selected: highlighted
                    onClicked: root.selection.pane = index
                    background: Rectangle {
                        radius: 6
                        color: row.highlighted ? root.palette.highlight : "transparent"
                        // The keyboard's ring on the chosen row while the sidebar has the keys.
                        border.width: row.highlighted && sidebar.activeFocus ? 2 : 0
                        border.color: Qt.darker(root.palette.highlight, 1.6)
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        SymbolImage {
                            symbol: modelData.symbol
                            size: 13
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: 16
                            color: parent.parent.highlighted ? root.palette.highlightedText : root.palette.highlight
                        }
                        Label {
                            text: modelData.title
                            font.pixelSize: 13
                            Layout.fillWidth: true
                            color: parent.parent.highlighted ? root.palette.highlightedText : root.palette.windowText
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: root.palette.mid
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Label {
                text: root.panes[root.selection.pane].title
                font.pixelSize: 15
                font.weight: Font.DemiBold
                Layout.margins: 16
            }

            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.selection.pane === 0 ? generalPane
                               : root.selection.pane === 1 && root.vesks ? vesksPane
                               : root.selection.pane === 2 && root.agents ? agentsPane
                               : root.selection.pane === 3 && root.commandLine ? commandLinePane
                               : root.selection.pane === 4 && root.feedback ? feedbackPane
                               : root.selection.pane === 5 && root.about ? aboutPane : laterPane
            }
        }
    }

    Component {
        id: generalPane
        GeneralPane {
            settings: root.settings
            general: root.general
        }
    }

    Component {
        id: vesksPane
        VesksPane {
            vesks: root.vesks
            // A request for an extension while the window is open.
            Connections {
                target: root.selection
                function onPaneChanged() { if (root.vesks) root.vesks.refresh() }
            }
        }
    }

    Component {
        id: agentsPane
        AgentsPane {
            agents: root.agents
            // The agents' folders are looked at again whenever the pane comes forward: by a
            // request, or by a click that brings the window back from behind another.
            Connections {
                target: root
                function onBroughtForward() { root.agents.appeared(root.active) }
                function onActiveChanged() { root.agents.windowActiveChanged(root.active) }
            }
        }
    }

    Component {
        id: commandLinePane
        CommandLinePane { commandLine: root.commandLine }
    }

    Component {
        id: feedbackPane
        FeedbackPane { feedback: root.feedback }
    }

    Component {
        id: aboutPane
        AboutPane { about: root.about }
    }

    Component {
        id: laterPane
        Item {
            Label {
                anchors.centerIn: parent
                text: root.panes[root.selection.pane].title + " settings are not in this build yet."
                font.pixelSize: 13
                color: root.palette.placeholderText
            }
        }
    }
}
