import QtQuick
import Nimbril

// One card opened in the panel: its hero, its quick choices, its facts in two columns, the
// options of its source edited in place, and a footer with "Open" and the source's settings. The
// page scrolls beyond `maxHeight`.
ClippedScroll {
    id: root

    required property OpenPanelPresenter presenter
    required property QtObject model
    required property vesk vesk

    Column {
        id: stack
        objectName: "detailStack"
        width: root.width
        spacing: 12

        ExpandedVesk {
            objectName: "detailHero"
            width: parent.width
            vesk: root.vesk
            style: 1
            ViewEnvironment.heroNamesItself: root.presenter.heroNamesItself
            ViewEnvironment.heroFactsBelow: true
            ViewEnvironment.entrySelection: root.model ? root.model.entrySelection : undefined
            ViewEnvironment.actionsWrap: true
        }

        // The quick-choice slot sits 6 points below the hero rather than 12.
        Item {
            objectName: "quickSlot"
            visible: root.presenter.quickChoices.length > 0 || root.presenter.keepsQuickRoom
            width: parent.width
            height: visible ? 24 - 6 : 0
            QuickChoices {
                y: -6
                width: parent.width
                vesk: root.vesk
                choices: root.presenter.quickChoices
                counts: root.presenter.quickCounts
            }
        }

        FactsGrid {
            objectName: "detailFacts"
            width: parent.width
            facts: root.vesk.facts
            columns: 2
        }

        Column {
            objectName: "detailOptions"
            visible: root.presenter.optionRows.length > 0
            width: parent.width
            topPadding: 4
            Text {
                bottomPadding: 4
                text: qsTr("Options")
                font: Typography.caption
                color: NotchPalette.tertiary
            }
            Repeater {
                model: root.presenter.optionRows
                delegate: OptionRowView {
                    required property var modelData
                    width: stack.width
                    row: modelData
                }
            }
        }

        // The settings button keeps to the trailing edge, with or without "Open".
        Item {
            objectName: "detailFooter"
            width: parent.width
            height: Math.max(open.visible ? open.height : 0, settings.visible ? settings.height : 0)
            FooterButton {
                id: open
                objectName: "openButton"
                visible: root.presenter.opens
                title: qsTr("Open")
                icon: "arrow.up.right"
                onClicked: root.presenter.openLink()
            }
            FooterButton {
                id: settings
                objectName: "settingsFooterButton"
                anchors.right: parent.right
                visible: root.presenter.settingsTitle !== ""
                title: root.presenter.settingsTitle
                onClicked: root.presenter.openSourceSettings()
            }
        }
    }
}
