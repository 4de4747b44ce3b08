import QtQuick
import Nimbril

// The drop page's targets in the offer's arrangement: a grid of action tiles with the compact
// "Open in" row and shelf target under it; one row of tiles (openers, holders); or, with
// nothing to offer, a dashed box saying so.
Item {
    id: root

    required property QtObject presenter

    readonly property int arrangement: presenter.arrangement
    readonly property int spacing: 8

    objectName: "dropOffer"
    implicitHeight: arrangement === DropPagePresenter.Nothing ? nothing.height : stack.implicitHeight

    Column {
        id: stack
        visible: root.arrangement !== DropPagePresenter.Nothing
        width: root.width
        spacing: root.spacing

        // The action grid, each row as wide as the first; a short last row ends in fillers.
        Repeater {
            model: root.arrangement === DropPagePresenter.Actions ? root.presenter.rows : []
            delegate: Row {
                id: gridRow
                required property var modelData
                required property int index
                readonly property int columns: root.presenter.columns
                readonly property real cell: (root.width - (columns - 1) * root.spacing) / Math.max(columns, 1)
                spacing: root.spacing
                Repeater {
                    model: gridRow.modelData
                    delegate: DropTile {
                        required property var modelData
                        width: gridRow.cell
                        target: modelData
                        presenter: root.presenter
                    }
                }
                Repeater {
                    model: root.presenter.fillers[gridRow.index] || 0
                    delegate: Item { objectName: "dropFiller"; width: gridRow.cell; height: 1 }
                }
            }
        }

        // The compact "Open in" row under the grid: its caption, then one capsule per tool, the
        // capsules sharing the rest of the width.
        Row {
            id: openRow
            objectName: "dropOpenRow"
            visible: root.arrangement === DropPagePresenter.Actions && root.presenter.row.length > 0
            readonly property int count: visible ? root.presenter.row.length : 0
            width: root.width
            spacing: 6
            Text {
                id: openCaption
                objectName: "dropOpenCaption"
                anchors.verticalCenter: parent.verticalCenter
                text: "Open in"
                font: Typography.caption
                color: NotchPalette.tertiary
                wrapMode: Text.NoWrap
                textFormat: Text.PlainText
            }
            Repeater {
                model: openRow.visible ? root.presenter.row : []
                delegate: DropCompactTarget {
                    required property var modelData
                    width: Math.max(0, (openRow.width - openCaption.width - openRow.count * openRow.spacing)
                                       / Math.max(openRow.count, 1))
                    target: modelData
                    presenter: root.presenter
                }
            }
        }

        Loader {
            active: root.arrangement === DropPagePresenter.Actions && root.presenter.compactShelf !== undefined
            visible: active
            width: root.width
            sourceComponent: DropCompactTarget {
                width: root.width
                target: root.presenter.compactShelf
                presenter: root.presenter
            }
        }

        // Openers and holders: one row of tiles sharing the width.
        Row {
            id: tiles
            visible: root.arrangement === DropPagePresenter.Openers || root.arrangement === DropPagePresenter.Holders
            readonly property int count: visible ? root.presenter.row.length : 0
            spacing: root.spacing
            Repeater {
                model: tiles.visible ? root.presenter.row : []
                delegate: DropTile {
                    required property var modelData
                    width: (root.width - (tiles.count - 1) * root.spacing) / Math.max(tiles.count, 1)
                    target: modelData
                    presenter: root.presenter
                }
            }
        }
    }

    Item {
        id: nothing
        objectName: "dropNothing"
        visible: root.arrangement === DropPagePresenter.Nothing
        width: root.width
        height: 124
        DashedOutline {
            anchors.fill: parent
            radius: 12
            lineWidth: 1
            dash: 4
            gap: 4
            color: NotchPalette.tertiary
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 24
            spacing: 4
            Text {
                objectName: "dropNothingTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.presenter.nothingTitle
                font: Typography.label
                color: NotchPalette.primary
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
            }
            Text {
                objectName: "dropNothingHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.presenter.nothingHint
                font: Typography.caption
                color: NotchPalette.secondary
                textFormat: Text.PlainText
            }
        }
    }
}
