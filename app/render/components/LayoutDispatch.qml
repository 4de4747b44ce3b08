import QtQuick
import Nimbril

// Picks the one view that draws the card's layout in `form`, and wraps it in the card's state
// effect unless it is a glance. A change of layout builds the new view afresh; an update of the
// same layout keeps the view and its local state.
CardStateEffect {
    id: root

    property int form: CardForms.Card
    property int style: 0

    readonly property string viewName: CardForms.viewFor(vesk, form)

    // The layouts' own views by name; a name not listed draws the stand-in.
    readonly property var views: ({
            // note
            "NoteCard": noteCard,
            "NoteExpanded": noteExpanded,
            "NoteCompactTrailing": noteCompactTrailing,
            // progress
            "ProgressExpanded": progressExpanded,
            "ProgressCompactTrailing": progressCompactTrailing,
            // session
            "SessionExpanded": sessionExpanded,
            "SessionCompactTrailing": sessionCompactTrailing
        })

    active: CardForms.addsStateEffect(form)

    // The expanded row is loaded by address: it is a dispatch itself.
    function load() {
        view.sourceComponent = null;
        view.source = "";
        if (viewName === "ExpandedVesk")
            view.setSource(Qt.resolvedUrl("ExpandedVesk.qml"), {
                "vesk": vesk,
                "style": 0
            });
        else
            view.sourceComponent = views[viewName] !== undefined ? views[viewName] : standIn;
    }

    onViewNameChanged: load()

    Loader {
        id: view
        objectName: "layoutView"
        width: root.width
        height: root.height
        Component.onCompleted: root.load()
        onLoaded: if (root.viewName === "ExpandedVesk")
            item.vesk = Qt.binding(() => root.vesk)
    }

    // note
    Component {
        id: noteCard
        NoteCard { vesk: root.vesk }
    }
    Component {
        id: noteExpanded
        NoteExpanded { vesk: root.vesk; style: root.style }
    }
    Component {
        id: noteCompactTrailing
        NoteCompactTrailing { vesk: root.vesk }
    }

    // progress
    Component {
        id: progressExpanded
        ProgressExpanded { vesk: root.vesk; style: root.style }
    }
    Component {
        id: progressCompactTrailing
        ProgressCompactTrailing { vesk: root.vesk }
    }
    // session
    Component {
        id: sessionExpanded
        SessionExpanded { vesk: root.vesk; style: root.style }
    }
    Component {
        id: sessionCompactTrailing
        SessionCompactTrailing { vesk: root.vesk }
    }

    Component {
        id: standIn
        LayoutStandIn {
            viewName: root.viewName
            vesk: root.vesk
            style: root.style
        }
    }
}
