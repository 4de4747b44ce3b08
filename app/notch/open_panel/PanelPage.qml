import QtQuick
import Nimbril

// The panel's own page: the list of the moment (a lone hero, the held hero, the list, or what an
// empty panel shows), drawn compact when it counts more than five rows, and the tool tray below.
Column {
    id: root

    required property OpenPanelPresenter presenter
    required property QtObject model
    readonly property int body: presenter.body
    readonly property bool scrolls: body === OpenPanelPresenter.Hero || body === OpenPanelPresenter.HeldHero
                                    || body === OpenPanelPresenter.List

    readonly property bool isStill: ViewEnvironment.isStaticRender

    spacing: 0
    ViewEnvironment.listDensity: presenter.compact ? "compact" : "comfortable"

    Loader {
        objectName: "emptyPanel"
        active: root.body === OpenPanelPresenter.EmptyState || root.body === OpenPanelPresenter.AddRow
        visible: active
        width: parent.width
        sourceComponent: root.body === OpenPanelPresenter.EmptyState ? emptyState : addRow
    }

    ClippedScroll {
        id: scroll
        objectName: "panelList"
        visible: root.scrolls
        width: parent.width
        // Not by its visibility: hidden beneath another page, the list keeps its height.
        height: root.scrolls ? implicitHeight : 0
        maxHeight: root.presenter.listHeight
        offset: root.model ? root.model.listOffset : 0
        // A still picture only reads where the list stands: its own measures (a shorter list of
        // what it makes) never move the live list.
        onOffsetChanged: if (!root.isStill && root.model && root.model.listOffset !== offset) root.model.listOffset = offset
        // The keyboard's card is wholly in view after every press, its outline clear of the fades.
        keepsInViewAtOnce: true
        keepInViewPadding: 8
        // A still picture shows the list down to its bottom edge; a second screenful below keeps
        // the edge's fade and the measured height as the whole list would make them. Live, every
        // unit is made as it comes near, and the reach follows nothing.
        readonly property real stillReach: root.isStill ? (root.model ? root.model.listOffset : 0) + 2 * maxHeight
                                                        : Infinity

        Loader {
            objectName: "panelHero"
            active: root.body === OpenPanelPresenter.Hero || root.body === OpenPanelPresenter.HeldHero
            visible: active
            width: scroll.width
            sourceComponent: Column {
                spacing: 8
                ExpandedVesk {
                    objectName: "heroVesk"
                    width: parent.width
                    vesk: root.presenter.hero
                    style: 1
                    ViewEnvironment.iconTint: root.presenter.tint(root.presenter.hero, root.presenter.revision)
                }
                PanelUnits {
                    x: -8
                    width: parent.width + 16
                    presenter: root.presenter
                    stillReach: scroll.stillReach
                    // Below the hero: its view reaches at most the hero's height further down.
                    viewTop: scroll.offset
                    viewHeight: scroll.maxHeight
                    scrollView: scroll
                    skipsFirst: true
                    visible: root.body === OpenPanelPresenter.HeldHero
                }
            }
        }

        PanelUnits {
            objectName: "panelUnits"
            visible: root.body === OpenPanelPresenter.List
            width: scroll.width
            presenter: root.presenter
            stillReach: scroll.stillReach
            viewTop: scroll.offset
            viewHeight: scroll.maxHeight
            scrollView: scroll
            marksRuns: true
        }
    }

    Loader {
        objectName: "toolTray"
        active: root.presenter.showsTray
        visible: active
        x: -2
        width: parent.width + 4
        sourceComponent: Item {
            implicitHeight: tray.implicitHeight
                            + (root.body === OpenPanelPresenter.EmptyState || root.body === OpenPanelPresenter.AddRow ? 0 : 6)
            ToolTrayRow {
                id: tray
                y: parent.implicitHeight - implicitHeight
                width: parent.width
                presenter: root.presenter
                model: root.model
            }
        }
    }

    Component {
        id: emptyState
        PanelEmptyState {
            onEditLayout: root.presenter.editLayout()
        }
    }

    Component {
        id: addRow
        Item {
            implicitHeight: add.implicitHeight + 8
            AddVesksRow {
                id: add
                width: parent.width
                onClicked: root.presenter.editLayout()
            }
        }
    }
}
