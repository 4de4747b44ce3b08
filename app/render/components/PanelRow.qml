import QtQuick
import Nimbril

// Hosts one card of the open panel (a row, a card or a tile): the hover fill at once and the
// rest after a quarter second, the keyboard selection's outline, a click that opens the card,
// its facts and age while Alt is held, and its menu on a secondary click. Tells the content
// whether the unit is rested and whether the primary action may be quiet.
Item {
    id: root

    required property vesk vesk
    property bool isTile: false
    property bool isCard: false
    property Component content

    readonly property QtObject interactions: ViewEnvironment.interactions
    readonly property bool isSelected: interactions !== null && vesk.id !== ""
                                       && interactions.selectedVeskID === vesk.id
    readonly property bool overridden: ViewEnvironment.rowHoverOverride.indexOf(vesk.id) >= 0
    readonly property bool highlighted: rest.isHovering || isSelected || overridden
    readonly property bool rested: rest.isResting || isSelected || overridden
    readonly property bool quiet: RowRules.quietsPrimary(vesk, rested)
    readonly property bool showsDetails: interactions !== null && interactions.isOptionHeld
    readonly property real verticalPadding: isTile ? 4 : 6
    readonly property motionCurve hoverCurve: ViewEnvironment.motion.hover
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    // While selected, the clipped scroll around the unit keeps it in view.
    function keepSelfInView() {
        for (let place = parent; place; place = place.parent) {
            if (typeof place.keepInView === "function") {
                place.keepInView(root);
                return;
            }
        }
    }
    onIsSelectedChanged: if (isSelected) keepSelfInView()
    onYChanged: if (isSelected) keepSelfInView()

    // The card's own element is what assistive technology hears as the keyboard's focus.
    KeyboardFocus.selected: isSelected

    implicitWidth: column.implicitWidth + 16
    implicitHeight: column.implicitHeight + 2 * verticalPadding

    RowRest {
        id: rest
    }

    HoverHandler {
        onHoveredChanged: rest.hovering = hovered
    }

    // Under the content, so the content's own buttons take their clicks first.
    MouseArea {
        objectName: "rowHit"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (!root.interactions)
                return;
            if (mouse.button === Qt.RightButton)
                root.interactions.showMenu(root.vesk);
            else
                root.interactions.click(root.vesk, root.isTile);
        }
    }

    Rectangle {
        objectName: "rowFill"
        anchors.fill: parent
        radius: 10
        color: root.highlighted && !root.isCard ? NotchPalette.fill : "transparent"
        Behavior on color { ColorAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
    }

    Column {
        id: column
        x: 8
        y: root.verticalPadding
        width: root.width - 16
        spacing: 4

        ViewEnvironment.rowIsHovering: root.rested
        ViewEnvironment.rowQuietsPrimary: root.quiet

        Loader {
            objectName: "rowContent"
            width: parent.width
            sourceComponent: root.content
        }

        Loader {
            objectName: "rowDetails"
            width: parent.width
            active: root.showsDetails
            visible: active
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: root.rowCurve.duration; easing: root.rowCurve.easing } }
            sourceComponent: Column {
                topPadding: 2
                spacing: 4

                FactsGrid {
                    objectName: "rowFacts"
                    width: parent.width
                    facts: root.vesk.facts
                    columns: 2
                }

                Row {
                    objectName: "rowSourceLine"
                    spacing: 4

                    Text {
                        text: root.vesk.sourceTitle
                        textFormat: Text.PlainText
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                    Text {
                        text: "\u00b7"
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                    RelativeTimeText {
                        date: root.vesk.receivedAt
                        prefix: qsTr("Updated ")
                        font: Typography.caption
                        color: NotchPalette.tertiary
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "rowOutline"
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(NotchPalette.primary.r, NotchPalette.primary.g, NotchPalette.primary.b,
                              NotchPalette.primary.a * 0.45)
        opacity: root.isSelected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: root.hoverCurve.duration; easing: root.hoverCurve.easing } }
    }
}
