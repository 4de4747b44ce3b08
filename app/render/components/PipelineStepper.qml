import QtQuick
import Nimbril

// A progress card's pipeline where there is room: side by side when there are at most four
// stages with short names and details and none left out, else one stage per line. A stage
// with a link opens it when clicked. Spoken as one summary.
Item {
    id: root

    property var stages: []
    property bool dimmed: false
    property int hidden: 0

    readonly property int form: Pipeline.form(stages, hidden)

    implicitHeight: shown.implicitHeight
    // What a screen reader says for the whole pipeline; the parts inside are not read.
    readonly property string summary: Pipeline.description(stages, hidden)

    Accessible.role: Accessible.StaticText
    Accessible.name: summary

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.form === Pipeline.Across ? across : down
    }

    Component {
        id: across
        PipelineAcross {
            objectName: "pipelineAcross"
            stages: root.stages
            dimmed: root.dimmed
        }
    }

    Component {
        id: down
        PipelineDown {
            objectName: "pipelineDown"
            stages: root.stages
            dimmed: root.dimmed
            hidden: root.hidden
        }
    }
}
