import QtQuick
import Nimbril

// The units of the moment, one under another 4 points apart: rows and cards arrive staggered,
// strips of tiles and setup rows as they are. `skipsFirst` leaves out the first unit, which the
// held hero draws above; `marksRuns` tells each row whether it continues a run of like rows.
Column {
    id: root

    required property OpenPanelPresenter presenter
    property bool skipsFirst: false
    property bool marksRuns: false

    spacing: 4

    Repeater {
        model: root.presenter.units
        delegate: Loader {
            id: slot
            required property var unit
            required property int index
            readonly property bool shown: !(root.skipsFirst && index === 0)
            objectName: "panelUnit"
            active: shown
            visible: shown
            width: root.width
            ViewEnvironment.iconContinuesRun: root.marksRuns && unit.continuesRun
            sourceComponent: unit.kind === OpenPanelPresenter.TilesUnit ? strip
                             : unit.kind === OpenPanelPresenter.SetupUnit ? setup : staggered

            Component {
                id: staggered
                StaggeredRow {
                    vesk: slot.unit.vesk
                    index: slot.index
                    isCard: slot.unit.kind === OpenPanelPresenter.CardUnit
                    arrivalDelay: root.presenter.rowArrivalDelay(slot.index, ViewEnvironment.reduceMotion)
                    ViewEnvironment.iconTint: root.presenter.tint(slot.unit.vesk, root.presenter.revision)
                }
            }
            Component {
                id: strip
                Item {
                    implicitHeight: tiles.implicitHeight + 8
                    TileStrip {
                        id: tiles
                        y: 4
                        width: parent.width
                        count: slot.unit.vesks.length
                        Repeater {
                            model: slot.unit.vesks
                            delegate: PanelRow {
                                required property var modelData
                                vesk: modelData
                                isTile: true
                                ViewEnvironment.iconTint: root.presenter.tint(modelData, root.presenter.revision)
                                content: VeskTile { vesk: modelData }
                            }
                        }
                    }
                }
            }
            Component {
                id: setup
                SetupRow {
                    sourceID: slot.unit.sourceID
                    title: slot.unit.sourceTitle
                    icon: slot.unit.sourceIcon
                    summary: slot.unit.summary
                    onSetUp: root.presenter.setUp(slot.unit.sourceID)
                }
            }
        }
    }
}
