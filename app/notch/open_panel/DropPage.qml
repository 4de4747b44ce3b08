import QtQuick
import Nimbril

// The open panel's page for a file drop: what the phase shows, the offer's targets, the run's
// progress or its result. Its heading (the dragged files' symbol and count while offering, the
// run's tool after) stands in the panel's header.
Item {
    id: root

    required property QtObject presenter

    objectName: "dropPage"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 12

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
