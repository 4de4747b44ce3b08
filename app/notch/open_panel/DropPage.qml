import QtQuick
import Nimbril

// The open panel's page for a file drop: the header (the dragged files' symbol and count while
// offering, the run's tool after), then what the phase shows: the offer's targets, the run's
// progress or its result.
Item {
    id: root

    required property QtObject presenter

    objectName: "dropPage"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 12

        Row {
            objectName: "dropHeader"
            spacing: 6
            visible: root.presenter.headerTitle !== ""
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: root.presenter.headerIcon
                size: 13
                color: NotchPalette.secondary
            }
            Text {
                objectName: "dropHeaderTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.presenter.headerTitle
                font: Typography.label
                color: NotchPalette.secondary
                textFormat: Text.PlainText
            }
        }

        Loader {
            width: column.width
            sourceComponent: {
                switch (root.presenter.phase) {
                case DropPagePresenter.Running: return running;
                case DropPagePresenter.Finished: return finished;
                default: return offering;
                }
            }
        }
    }

    Component {
        id: offering
        DropOfferView { presenter: root.presenter }
    }
    Component {
        id: running
        DropProgressView { presenter: root.presenter }
    }
    Component {
        id: finished
        DropResultView { presenter: root.presenter }
    }
}
