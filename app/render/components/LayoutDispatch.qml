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

    // The layouts' own views by the names CardForms gives them; the others draw a stand-in.
    readonly property var views: ({
            // meter
            "MeterExpanded": meterExpanded,
            "MeterCompactTrailing": meterCompactTrailing,
            // month
            "MonthExpanded": monthExpanded,
            "MonthCompactTrailing": monthCompactTrailing,
            "MonthCard": monthCard,
            // media
            "MediaExpanded": mediaExpanded,
            "MediaCompactTrailing": mediaCompactTrailing,
            // checklist
            "ChecklistCard": checklistCard,
            "ChecklistCompactTrailing": checklistCompactTrailing,
            "ChecklistExpanded": checklistExpanded,
            // list, stat and score
            "ListCard": listCard,
            "ListExpanded": listExpanded,
            "ListCompactTrailing": listCompactTrailing,
            "StatExpanded": statExpanded,
            "StatCompactTrailing": statCompactTrailing,
            "ScoreExpanded": scoreExpanded,
            "ScoreCompactTrailing": scoreCompactTrailing,
            // countdown
            "CountdownExpanded": countdownExpanded,
            "CountdownCompactTrailing": countdownCompactTrailing,
            // clips
            "ClipsCard": clipsCard,
            "ClipsExpanded": clipsExpanded,
            "ClipsCompactTrailing": clipsCompactTrailing,
            // files
            "FilesCard": filesCard,
            "FilesExpanded": filesExpanded,
            "FilesCompactTrailing": filesCompactTrailing,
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

    // meter
    Component {
        id: meterExpanded
        MeterExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: meterCompactTrailing
        MeterCompactTrailing {
            vesk: root.vesk
        }
    }
    // month
    Component {
        id: monthExpanded
        MonthExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: monthCompactTrailing
        MonthCompactTrailing {
            vesk: root.vesk
        }
    }
    Component {
        id: monthCard
        MonthCard {
            vesk: root.vesk
        }
    }
    // media
    Component {
        id: mediaExpanded
        MediaExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: mediaCompactTrailing
        MediaCompactTrailing {
            vesk: root.vesk
        }
    }
    // checklist
    Component {
        id: checklistCard
        ChecklistCard { vesk: root.vesk }
    }
    Component {
        id: checklistCompactTrailing
        ChecklistCompactTrailing { vesk: root.vesk; style: root.style }
    }
    Component {
        id: checklistExpanded
        ChecklistExpanded { vesk: root.vesk; style: root.style }
    }

    // list, stat and score
    Component {
        id: listCard
        ListCard {
            vesk: root.vesk
        }
    }
    Component {
        id: listExpanded
        ListExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: listCompactTrailing
        ListCompactTrailing {
            vesk: root.vesk
        }
    }
    Component {
        id: statExpanded
        StatExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: statCompactTrailing
        StatCompactTrailing {
            vesk: root.vesk
        }
    }
    Component {
        id: scoreExpanded
        ScoreExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: scoreCompactTrailing
        ScoreCompactTrailing {
            vesk: root.vesk
        }
    }

    // countdown
    Component {
        id: countdownExpanded
        CountdownExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: countdownCompactTrailing
        CountdownCompactTrailing {
            vesk: root.vesk
        }
    }

    // clips
    Component {
        id: clipsCard
        ClipsCard {
            vesk: root.vesk
        }
    }
    Component {
        id: clipsExpanded
        ClipsExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: clipsCompactTrailing
        ClipsCompactTrailing {
            vesk: root.vesk
        }
    }

    // files
    Component {
        id: filesCard
        FilesCard {
            vesk: root.vesk
        }
    }
    Component {
        id: filesExpanded
        FilesExpanded {
            vesk: root.vesk
            style: root.style
        }
    }
    Component {
        id: filesCompactTrailing
        FilesCompactTrailing {
            vesk: root.vesk
        }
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
