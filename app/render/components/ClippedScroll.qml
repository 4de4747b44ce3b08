import QtQuick
import Nimbril

// The panel's own vertical scroll: the content at full height, shown through at most
// `maxHeight` points and moved by an offset of its own. Wheels and touchpads reach it only
// through the scroll router. Its edges fade while more lies beyond them; drawing may pass its
// sides by 8 points, never its top or bottom. A change of `revealsEndFor` scrolls to the end,
// and reveal() brings a part of the content into view.
Item {
    id: root

    property real maxHeight: 0
    // Any value; each change to something other than undefined or null scrolls to the end.
    property var revealsEndFor
    // The fades are drawn in the colour behind the scroll.
    property color stageColor: NotchPalette.stage
    property alias offset: route.offset
    readonly property alias maxOffset: route.maxOffset
    readonly property alias contentHeight: route.contentHeight
    readonly property Item contentItem: content
    default property alias data: content.data

    readonly property motionCurve moveCurve: ViewEnvironment.motion.row
    // Room kept around an item kept in view, beyond the reveal's own margin: 8 more points clear
    // the edge fades, so that nothing of the item (its outline) lies under one.
    property real keepInViewPadding: 0
    // An item kept in view is brought there at once: a selection that moves at a person's pace
    // of key presses is never left behind a move that each press starts again.
    property bool keepsInViewAtOnce: false
    // A wheel or touchpad moved the content.
    signal scrolledByHand()

    implicitHeight: Math.min(route.contentHeight, maxHeight)
    implicitWidth: content.childrenRect.width

    // Scrolls so that the content span top…bottom (content coordinates) is in view: from where a
    // move under way ends, so that a span revealed again as it moves keeps that move. A move of
    // more than the view's height jumps there, so that a list that makes its rows as they come
    // near makes only those where it lands, not every one it would pass.
    function reveal(top, bottom) {
        revealSpan(top, bottom, false);
    }
    function revealSpan(top, bottom, atOnce) {
        const target = route.revealTargetFrom(top, bottom, move.running ? move.to : route.offset);
        if (target < 0)
            return;
        if (atOnce || Math.abs(target - route.offset) > maxHeight)
            jumpTo(target);
        else
            moveTo(target);
    }

    // Scrolls so that `item`, somewhere inside the content, is in view.
    function keepInView(item) {
        if (!item)
            return;
        const frame = item.mapToItem(content, 0, 0, item.width, item.height);
        revealSpan(frame.y - keepInViewPadding, frame.y + frame.height + keepInViewPadding, keepsInViewAtOnce);
    }

    // Through an animation of no length, which sets the offset at once and, unlike an assignment,
    // keeps an owner's binding of `offset`.
    function jumpTo(target) {
        move.stop();
        jump.to = target;
        jump.start();
    }

    function moveTo(target) {
        move.stop();
        move.to = target;
        move.start();
    }

    onRevealsEndForChanged: {
        if (revealsEndFor === undefined || revealsEndFor === null)
            return;
        // The taller content that usually comes with the change lands at its end too.
        route.wantsEnd = true;
        moveTo(route.maxOffset);
    }
    onMaxHeightChanged: route.maxHeight = maxHeight

    RoutedScroll {
        id: route
        objectName: "scrollRoute"
        anchors.fill: parent
        maxHeight: root.maxHeight
        contentHeight: content.childrenRect.height
        onJumped: move.stop()
        onScrolledByHand: root.scrolledByHand()
    }

    NumberAnimation {
        id: move
        target: route
        property: "offset"
        duration: root.moveCurve.duration
        easing: root.moveCurve.easing
    }

    NumberAnimation {
        id: jump
        target: route
        property: "offset"
        duration: 0
    }

    // Rectangular clipping, widened by the side bleed.
    Item {
        id: clipper
        objectName: "scrollClip"
        x: -8
        width: root.width + 16
        height: root.height
        clip: true

        Item {
            id: content
            objectName: "scrollContent"
            x: 8
            y: -route.offset
            width: root.width
            height: childrenRect.height
        }

        Rectangle {
            objectName: "scrollTopFade"
            width: parent.width
            height: route.topFadeHeight
            visible: height > 0
            gradient: Gradient {
                GradientStop { position: 0; color: root.stageColor }
                GradientStop { position: 1; color: Qt.rgba(root.stageColor.r, root.stageColor.g, root.stageColor.b, 0) }
            }
        }

        Rectangle {
            objectName: "scrollBottomFade"
            y: parent.height - height
            width: parent.width
            height: route.bottomFadeHeight
            visible: height > 0
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(root.stageColor.r, root.stageColor.g, root.stageColor.b, 0) }
                GradientStop { position: 1; color: root.stageColor }
            }
        }
    }
}
