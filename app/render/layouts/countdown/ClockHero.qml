import QtQuick
import Nimbril

// The large form of anything that shows a clock: the header, then the big digits with a column
// of facts beside them, then a line in a 3-point frame. The caller builds the three slots; the
// frame only places them. With `dimmedSince` set the facts give way to when it was updated.
Column {
    id: root

    property var facts: []
    // Seconds since 1970, or undefined while the card is current.
    property var dimmedSince
    property Component header
    property Component digits
    property Component line
    readonly property bool dimmed: dimmedSince !== undefined && dimmedSince !== null

    objectName: "clockHero"
    spacing: 8

    Loader {
        objectName: "clockHeroHeader"
        active: root.header !== null
        visible: active
        sourceComponent: root.header
    }

    Item {
        objectName: "clockHeroDigitsRow"
        width: root.width
        implicitHeight: Math.max(digitsSlot.height, factsColumn.height)
        height: implicitHeight

        Loader {
            id: digitsSlot
            objectName: "clockHeroDigits"
            anchors.bottom: parent.bottom
            sourceComponent: root.digits
        }

        Column {
            id: factsColumn
            objectName: "clockHeroFacts"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            width: Math.max(0, Math.min(implicitWidth, parent.width - digitsSlot.width - 12))
            spacing: 1

            Loader {
                active: root.dimmed
                visible: active
                anchors.right: parent.right
                sourceComponent: RelativeTimeText {
                    objectName: "clockHeroUpdated"
                    date: root.dimmedSince
                    prefix: qsTr("Updated ")
                    font: Typography.body
                    color: NotchPalette.tertiary
                    maximumLineCount: 1
                }
            }

            Repeater {
                model: root.dimmed ? [] : root.facts
                delegate: Text {
                    required property string modelData
                    required property int index
                    objectName: "clockHeroFact"
                    anchors.right: parent.right
                    width: Math.min(implicitWidth, root.width)
                    text: modelData
                    font: Typography.body
                    color: Countdowns.heroFactLeads(index, root.facts.length) ? NotchPalette.primary
                                                                              : NotchPalette.secondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Loader {
        objectName: "clockHeroLine"
        width: root.width
        height: 3
        sourceComponent: root.line
        onLoaded: {
            item.width = Qt.binding(() => width);
            item.height = Qt.binding(() => height);
        }
    }
}
