import QtQuick
import Nimbril

// The glance beside a chip, a search row or a source pick: the layout's glance view alone,
// without a state effect. It picks as LayoutDispatch does in its glance form, but among the
// glance views only: a notch that shows its ears loads none of the larger views of the cards.
CardStateEffect {
    id: root

    property int style: 0

    readonly property string viewName: CardForms.viewFor(vesk, CardForms.Glance)

    active: false

    function load() {
        view.sourceComponent = views[viewName] !== undefined ? views[viewName] : standIn;
    }

    readonly property var views: ({
            "MeterCompactTrailing": meter,
            "MonthCompactTrailing": month,
            "MediaCompactTrailing": media,
            "ChecklistCompactTrailing": checklist,
            "ListCompactTrailing": list,
            "StatCompactTrailing": stat,
            "ScoreCompactTrailing": score,
            "CountdownCompactTrailing": countdown,
            "ClipsCompactTrailing": clips,
            "FilesCompactTrailing": files,
            "NoteCompactTrailing": note,
            "ProgressCompactTrailing": progress,
            "SessionCompactTrailing": session
        })

    onViewNameChanged: load()

    Loader {
        id: view
        objectName: "layoutView"
        width: root.width
        height: root.height
        Component.onCompleted: root.load()
    }

    Component { id: meter; MeterCompactTrailing { vesk: root.vesk } }
    Component { id: month; MonthCompactTrailing { vesk: root.vesk } }
    Component { id: media; MediaCompactTrailing { vesk: root.vesk } }
    Component { id: checklist; ChecklistCompactTrailing { vesk: root.vesk; style: root.style } }
    Component { id: list; ListCompactTrailing { vesk: root.vesk } }
    Component { id: stat; StatCompactTrailing { vesk: root.vesk } }
    Component { id: score; ScoreCompactTrailing { vesk: root.vesk } }
    Component { id: countdown; CountdownCompactTrailing { vesk: root.vesk } }
    Component { id: clips; ClipsCompactTrailing { vesk: root.vesk } }
    Component { id: files; FilesCompactTrailing { vesk: root.vesk } }
    Component { id: note; NoteCompactTrailing { vesk: root.vesk } }
    Component { id: progress; ProgressCompactTrailing { vesk: root.vesk } }
    Component { id: session; SessionCompactTrailing { vesk: root.vesk } }

    Component {
        id: standIn
        LayoutStandIn {
            viewName: root.viewName
            vesk: root.vesk
            style: root.style
        }
    }
}
