import QtQuick
import Nimbril

// One notch as the person sees it: the black shape at the size of what the notch presents,
// hanging from the top centre of its transparent window, with that presentation's content
// inside. Every change of presentation animates with its own motion; outside the shape the
// window stays transparent and lets the pointer through. The editor and the
// onboarding draw stand-ins until their views exist.
Item {
    id: root

    // The notch's view model, its interactions bundle, the presenter of its ears and the
    // arrangement's chip rows (ArrangementModels: left, right).
    required property QtObject model
    property QtObject interactions: null
    required property EarsPresenter ears
    required property QtObject arrangement
    // The presenter of this notch's peek (PeekPresenter); without one a peek draws a stand-in.
    property QtObject peeks: null
    // What the open panel draws; without one the open notch shows a stand-in.
    property QtObject openPanel: null
    // Whether the onboarding is at its first beat (small radii, full glow).
    property bool firstRunWaking: false

    readonly property string presentation: model.presentation
    readonly property var outline: NotchOutlines.outline(presentation, model.hasPhysicalNotch, model.leftEarWidth,
                                                        model.rightEarWidth, firstRunWaking)
    readonly property motionCurve curve: NotchOutlines.motion(presentation, ViewEnvironment.reduceMotion)
    readonly property bool animates: !ViewEnvironment.isStaticRender
    // The shape's size as drawn now, for the window that holds the view.
    readonly property size shapeSize: Qt.size(shape.width, shape.height)

    // The open panel's and the editor's content reported a height (the stand-ins report none).
    signal contentHeightReported(string presentation, real height)

    ViewEnvironment.notchModel: model
    ViewEnvironment.interactions: interactions

    onContentHeightReported: (kind, height) => {
        if (kind === "expanded")
            model.expandedContentHeight = height;
        else if (kind === "editing")
            model.editorContentHeight = height;
    }

    // Clicks act only inside the drawn notch: a secondary click that nothing in the notch took
    // offers the notch's menu, except during the onboarding. It lies under the shape and its
    // content, so a row, card or tile offers its own menu first. The area is the shape's sibling
    // because a mask item is asked about a point in its parent's coordinates, whatever item it
    // masks.
    MouseArea {
        objectName: "notchMenuArea"
        anchors.fill: parent
        containmentMask: shape
        acceptedButtons: Qt.RightButton
        onClicked: {
            if (!root.model.hasFirstRun && root.interactions)
                root.interactions.openNotchMenu();
        }
    }

    NotchShapeFill {
        id: shape
        objectName: "notchShape"
        y: 0
        x: (root.width - width) / 2 + root.outline.shift
        width: root.model.size.width
        height: root.model.size.height
        color: NotchPalette.stage
        topRadius: root.outline.topRadius
        bottomRadius: root.outline.bottomRadius
        visible: width > 0 && height > 0

        Behavior on x { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on width { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on height { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on topRadius { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on bottomRadius { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }

        Loader {
            id: content
            objectName: "notchContent"
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            clip: true
            height: parent.height
            sourceComponent: {
                switch (root.presentation) {
                case "compact": return earsContent;
                case "peek": return !root.peeks ? standIn : root.peeks.hasPeek ? peekContent : null;
                case "expanded": return root.openPanel ? expandedContent : standIn;
                case "editing": return root.model.editor ? standIn : null;
                case "firstRun": return root.model.hasFirstRun ? standIn : null;
                default: return null;
                }
            }
            // Contents cross-fade in as they replace each other.
            onLoaded: {
                if (!root.animates)
                    return;
                item.opacity = 0;
                fadeIn.restart();
            }
            NumberAnimation {
                id: fadeIn
                target: content.item
                property: "opacity"
                to: 1
                duration: root.curve.duration
                easing: root.curve.easing
            }
        }
    }

    Component {
        id: earsContent
        NotchEars {
            model: root.model
            presenter: root.ears
            leftChips: root.arrangement.left
            rightChips: root.arrangement.right
        }
    }

    Component {
        id: peekContent
        NotchPeekContent {
            objectName: "peekContent"
            vesk: root.peeks.vesk
            peek: root.peeks.peek
            hasAlongside: root.peeks.hasAlongside
            alongside: root.peeks.alongside
            notchWidth: root.model.notchSize.width
            notchHeight: root.model.notchSize.height
        }
    }

    Component {
        id: expandedContent
        NotchExpandedContent {
            presenter: root.openPanel
            model: root.model
            notchWidth: root.model.hasPhysicalNotch ? root.model.notchSize.width : 0
            onHeightReported: height => root.contentHeightReported("expanded", height)
        }
    }

    Component {
        id: standIn
        Item {
            objectName: "presentationStandIn"
            Text {
                anchors.centerIn: parent
                text: root.presentation
                color: NotchPalette.tertiary
                font: Typography.caption
            }
        }
    }
}
