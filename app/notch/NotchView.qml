import QtQuick
import Nimbril

// One notch as the person sees it: the black shape at the size of what the notch presents,
// hanging from the top centre of its transparent window, with that presentation's content
// inside. Every change of presentation animates with its own motion, a change of the content's
// height alone with the resize motion; outside the shape the window stays transparent and lets
// the pointer through. The onboarding draws its stage.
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
    property bool firstRunWaking: !!model.firstRunView && model.firstRunView.beat === "waking"

    readonly property string presentation: model.presentation
    readonly property notchOutline outline: NotchOutlines.outline(presentation, model.hasPhysicalNotch,
                                                                 model.leftEarWidth, model.rightEarWidth,
                                                                 firstRunWaking)
    readonly property motionCurve curve: NotchOutlines.motion(presentation, ViewEnvironment.reduceMotion)
    // Read here: the contents' transitions are animations, which see no environment of their own.
    readonly property bool reducesMotion: ViewEnvironment.reduceMotion
    readonly property bool animates: !ViewEnvironment.isStaticRender
    // Where the shape is drawn in this frame and its radii, for the window that holds the view.
    readonly property rect drawnRect: Qt.rect(shape.x, shape.y, shape.width, shape.height)
    readonly property real drawnTopRadius: shape.topRadius
    readonly property real drawnBottomRadius: shape.bottomRadius

    // The open panel's and the editor's content reported a height (the stand-ins report none).
    signal contentHeightReported(string presentation, real height)

    // The shape's size moves with the presentation's motion when the presentation changed with
    // it, and with Motion.resize when only the content's height did.
    property bool presentationMoving: false
    readonly property motionCurve sizeCurve: presentationMoving ? curve : ViewEnvironment.motion.resize
    // The outline's sideways shift, moving with the presentation's motion. The shape's x follows
    // its animated width with no motion of its own: a motion on x would start again at each frame
    // of the width's and trail behind it, the shape off centre until the width had settled.
    property real shapeShift: outline.shift
    Behavior on shapeShift { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }

    // What the notch shows inside its shape for the presentation: the ears, a content made from
    // its file, the stand-in, or nothing.
    readonly property string contentKind: {
        switch (presentation) {
        case "compact": return "ears";
        case "peek": return !peeks ? "standIn" : peeks.hasPeek ? "peek" : "";
        case "expanded": return openPanel ? "expanded" : "standIn";
        case "editing": return model.editor ? "editing" : "";
        case "firstRun": return model.firstRunView ? "firstRun" : model.hasFirstRun ? "standIn" : "";
        default: return "";
        }
    }
    property Item content: null
    property string shownKind: ""
    property QtObject arriving: null

    // The peek, the open panel, the editor and the onboarding are made from their files, not
    // named here: naming them would load and resolve every view they hold before the compact
    // notch could show. Once the notch has drawn, the peek, which shows at any moment, loads in
    // the background. The open panel, whose views hold most of the program's memory, loads in the
    // background only once the pointer comes near the notch, so a notch nobody approaches never
    // holds them; opened by a click or a key first, it loads as it opens. Once the panel has stayed
    // closed a while they go again, until the pointer next comes near. The editor and the
    // onboarding load when first shown.
    readonly property var contentFiles: ({
        "peek": "NotchPeekContent.qml",
        "expanded": "NotchExpandedContent.qml",
        "editing": "EditorView.qml",
        "firstRun": "FirstRunView.qml"
    })
    property var loadedContents: ({})
    property bool loadsInBackground: false

    function contentFile(kind) {
        return Qt.resolvedUrl(contentFiles[kind]);
    }

    // A component still loading in the background is finished now, as the presentation needs it.
    function contentComponentFor(kind) {
        let component = loadedContents[kind];
        if (!component || component.status !== Component.Ready) {
            component = Qt.createComponent(contentFile(kind));
            loadedContents[kind] = component;
            if (component.status === Component.Error)
                console.warn("The notch's " + kind + " content did not load: " + component.errorString());
        }
        return component;
    }

    function loadInBackground(kind) {
        if (!loadedContents[kind])
            loadedContents[kind] = Qt.createComponent(contentFile(kind), Component.Asynchronous);
    }

    // A content kind not shown lets go of its component, and with it of what its last making
    // kept, so the engine can drop the types it made; the next time it is needed it is made again
    // as at first. The component goes at once: the script's collector would keep it a while.
    function releaseContent(kind) {
        const component = loadedContents[kind];
        if (shownKind === kind || !component)
            return;
        delete loadedContents[kind];
        component.destroy();
    }

    function loadContentsInBackground() {
        loadsInBackground = true;
        loadInBackground("peek");
    }

    // What each content reads of the notch, kept up to date as the ears' inline declaration is.
    function contentBindings(kind) {
        switch (kind) {
        case "peek": return {
            "vesk": () => root.peeks.vesk,
            "peek": () => root.peeks.peek,
            "hasAlongside": () => root.peeks.hasAlongside,
            "alongside": () => root.peeks.alongside,
            "notchWidth": () => root.model.notchSize.width,
            "notchHeight": () => root.model.notchSize.height
        };
        case "expanded": return {
            "presenter": () => root.openPanel,
            "model": () => root.model,
            "notchWidth": () => root.model.hasPhysicalNotch ? root.model.notchSize.width : 0
        };
        case "editing": return {
            "editor": () => root.model.editor,
            "interactions": () => root.interactions,
            "notchSize": () => root.model.notchSize,
            "openWidth": () => root.model.size.width
        };
        case "firstRun": return {
            "firstRun": () => root.model.firstRunView,
            "notchSize": () => root.model.notchSize
        };
        default: return {};
        }
    }
    readonly property var contentNames: ({ "peek": "peekContent", "editing": "editorView" })
    // The object a content is made for, kept while the content leaves: the model lets go of its
    // editor or its onboarding before the view made for it is gone, and a view bound to none
    // would fail in every binding it has.
    readonly property var heldWhileLeaving: ({ "editing": "editor", "firstRun": "firstRun" })

    function makeContent(kind) {
        if (kind === "")
            return null;
        if (kind === "ears")
            return earsContent.createObject(contentLayer);
        if (kind === "standIn")
            return standIn.createObject(contentLayer);
        const component = contentComponentFor(kind);
        if (component.status !== Component.Ready)
            return null;
        // Made with the values of now (required properties among them), then bound; laid out at
        // the size the shape is heading for from the start.
        const bindings = contentBindings(kind);
        const initial = { "width": root.model.size.width, "height": root.model.size.height };
        for (const name in bindings)
            initial[name] = bindings[name]();
        if (contentNames[kind])
            initial.objectName = contentNames[kind];
        const made = component.createObject(contentLayer, initial);
        if (!made)
            return null;
        const held = heldWhileLeaving[kind];
        for (const name in bindings) {
            if (name === held) {
                const read = bindings[name];
                let last = initial[name];
                made[name] = Qt.binding(() => {
                    const now = read();
                    if (now)
                        last = now;
                    return now ? now : last;
                });
            } else {
                made[name] = Qt.binding(bindings[name]);
            }
        }
        // What the content reported while it was being made is reported again, now heard.
        if (kind === "expanded" || kind === "editing") {
            made.heightReported.connect(height => root.contentHeightReported(kind, height));
            root.contentHeightReported(kind, made.contentHeight);
        }
        return made;
    }

    onContentKindChanged: showContent()
    Component.onCompleted: showContent()

    // Once the notch has drawn its first frame, the peek and the open panel load in the background.
    Connections {
        target: root.Window.window
        enabled: root.animates && !root.loadsInBackground
        function onFrameSwapped() {
            Qt.callLater(root.loadContentsInBackground);
        }
    }

    Connections {
        target: root.model
        function onPointerApproached() {
            root.loadInBackground("expanded");
        }
        function onPanelViewsReleased() {
            root.releaseContent("expanded");
        }
        function onPresentationChanged() {
            root.presentationMoving = true;
            Qt.callLater(() => root.presentationMoving = false);
        }
    }

    // Puts the presentation's content in place of the one shown: the new one comes in, the old
    // one keeps its size and goes, taking nothing meant for the new one.
    function showContent() {
        if (contentKind === shownKind)
            return;
        const leavingKind = shownKind;
        shownKind = contentKind;
        const leaving = content;
        // How far the content that goes had come in: it goes on from there.
        let shown = leaving ? leaving.opacity : 1;
        if (arriving) {
            shown = 1 - arriving.away;
            arriving.stop();
            arriving.finish();
            arriving = null;
        }
        if (leaving) {
            // The shape has not moved yet: its size is the one the leaving content was laid out at.
            const width = shape.width, height = shape.height;
            leaving.width = Qt.binding(() => width);
            leaving.height = Qt.binding(() => height);
        }
        // The new content is made before the old one lets go of the keyboard, so the keyboard
        // passes from one to the other without a moment in which nothing of the notch has it.
        content = makeContent(contentKind);
        if (content) {
            const item = content;
            item.width = Qt.binding(() => root.model.size.width);
            item.height = Qt.binding(() => root.model.size.height);
            item.x = Qt.binding(() => (contentLayer.width - item.width) / 2);
            if (animates)
                arriving = replace.createObject(root, { "item": item, "picture": pictureOf(item, "comes", true), "away": 1 });
        }
        if (!leaving)
            return;
        leaving.enabled = false;
        // The open panel stops following the notch, which closes its page as it closes.
        if (leavingKind === "expanded")
            leaving.going = true;
        // The editor and the onboarding may go at the next turn of the event loop, before a
        // picture of the view made for them could come: that view goes at once, before them.
        if (animates && !heldWhileLeaving[leavingKind]) {
            // Below the content that comes. It shows itself until its picture comes, in the next
            // frame, then the picture blurs on in its place.
            leaving.z = root.contentDepth.goes;
            replace.createObject(root, { "item": leaving, "picture": pictureOf(leaving, "goes", false), "away": 1 - shown,
                                         "removes": true });
            return;
        }
        leaving.parent = null;
        leaving.destroy();
    }

    // The contents' roles in the layer, from the top: the content shown, then the content that
    // goes with its picture over it, then the picture of the one that comes.
    readonly property var contentDepth: ({ "shown": 0, "goes": -1, "comes": -2 })

    // A picture of `item` alone for its `role` ("goes" or "comes"), to come with the window's next
    // frame, centred on the shape below the contents, and taken again after each frame when it
    // `follows` the item; null when the item is not drawn in a window.
    function pictureOf(item, role, follows) {
        // One that follows starts as blurred as the content that comes, so its first picture is
        // taken as small as that blur allows.
        const made = blurPicture.createObject(contentLayer, { "role": role, "opacity": 0, "follows": follows,
                                                              "blur": follows && !reducesMotion ? 1 : 0 });
        if (!made.take(item)) {
            made.destroy();
            return null;
        }
        made.x = Qt.binding(() => (contentLayer.width - made.width) / 2);
        return made;
    }

    // Drawn only inside the shape's outline as it is in each frame: while the shape grows or
    // shrinks, a content laid out at another size reaches into the corners of its rectangle,
    // which the content layer's clip, a rectangle, leaves showing.
    Component {
        id: blurPicture
        BlurPicture {
            objectName: "contentPicture"
            // "goes" or "comes": which content it stands for.
            property string role: ""
            z: root.contentDepth[role] ?? 0
            outline: Qt.rect(0, 0, contentLayer.width, contentLayer.height)
            topRadius: shape.topRadius
            bottomRadius: shape.bottomRadius
        }
    }

    // A content enters and leaves with the blur-replace motion, down then up: the one that goes
    // blurs, shrinks a little about its middle and fades; the one that comes grows to its size and
    // sharpens as it fades in. Under reduced motion they only fade. Both are drawn as pictures of
    // themselves alone, cut to the shape's outline, so no layer is drawn live (the software
    // renderer does not survive a layer changed or let go while it draws) and nothing shows
    // beyond the outline. The one that goes is pictured once, as it rested. The one that comes
    // builds itself over its first frames (rows made and laid out one after another, coming in
    // one by one), so its picture follows it a frame behind; the content itself shows again once
    // it rests, in place of its picture, which by then is the same.
    Component {
        id: replace
        NumberAnimation {
            id: motion
            property Item item: null
            property Item picture: null
            property bool removes: false
            readonly property bool pictured: !!picture && picture.hasPicture
            // The content that comes shows itself again in place of its picture once it has all
            // but come and the shape holds it whole, so nothing of it reaches past the outline:
            // from then on no picture is taken.
            property bool handedOver: false
            // 0: the content as it rests; 1: gone. A spring may carry it a little beyond either end.
            property real away: 0
            // Gone, the content is this much of its size.
            readonly property real goneScale: 0.9
            objectName: removes ? "contentLeaving" : "contentArriving"
            target: motion
            property: "away"
            to: removes ? 1 : 0
            duration: root.curve.duration
            easing: root.curve.easing
            running: true
            onAwayChanged: show()
            onPicturedChanged: {
                // The content that goes is not needed once its picture has come.
                if (pictured && removes && item) {
                    item.parent = null;
                    item.destroy();
                    item = null;
                }
                show();
            }
            Component.onCompleted: show()

            function show() {
                const fade = Math.max(0, Math.min(1, 1 - away));
                const size = root.reducesMotion ? 1 : 1 - (1 - goneScale) * away;
                const blur = root.reducesMotion ? 0 : Math.max(0, Math.min(1, away));
                // The picture stops following here and goes with the motion's end. Letting it go
                // now would change `pictured` again inside the change that may have called this.
                if (!removes && pictured && !handedOver && away <= 0.02 && item
                        && shape.width >= item.width - 0.5 && shape.height >= item.height - 0.5) {
                    handedOver = true;
                    picture.follows = false;
                }
                // The content itself shows only until its picture comes, and again once handed over,
                // then at its resting size: drawn a hair smaller, its edges would fall between the
                // screen's pixels and show softer than the picture of the frame before.
                const drawsPicture = pictured && !handedOver;
                if (item) {
                    item.scale = handedOver ? 1 : size;
                    item.opacity = drawsPicture ? 0 : fade;
                }
                if (picture) {
                    picture.scale = size;
                    picture.blur = blur;
                    picture.opacity = drawsPicture ? fade : 0;
                    // Not drawn at all where it would not show.
                    picture.visible = drawsPicture && fade > 0;
                }
            }
            // Lets the content rest (or go) and the picture go.
            function finish() {
                if (picture) {
                    picture.clear();
                    picture.parent = null;
                    picture.destroy();
                    picture = null;
                }
                if (item) {
                    if (removes) {
                        item.parent = null;
                        item.destroy();
                    } else {
                        item.scale = 1;
                        item.opacity = 1;
                    }
                    item = null;
                }
                destroy();
            }
            onFinished: {
                if (root.arriving === motion)
                    root.arriving = null;
                finish();
            }
        }
    }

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

    // The onboarding's glow, behind the shape and spilling around it, fading in when the stage
    // shows. It is made only then: an idle glow beside the shape moved the other presentations.
    Loader {
        id: glow
        active: root.presentation === "firstRun"
        x: shape.x + (shape.width - width) / 2
        sourceComponent: TurningGlow {
            outlineWidth: shape.width
            outlineHeight: shape.height
            topRadius: shape.topRadius
            bottomRadius: shape.bottomRadius
            intensity: NotchOutlines.glowIntensity(root.firstRunWaking)
            opacity: 0
            Behavior on opacity { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
            Component.onCompleted: opacity = 1
        }
    }

    NotchShapeFill {
        id: shape
        objectName: "notchShape"
        y: 0
        // Centred on the width as drawn in each frame, so that what the shape uncovers stays in
        // its place while the shape grows; only the outline's sideways shift moves on its own.
        x: (root.width - width) / 2 + root.shapeShift
        width: root.model.size.width
        height: root.model.size.height
        color: NotchPalette.stage
        topRadius: root.outline.topRadius
        bottomRadius: root.outline.bottomRadius
        visible: width > 0 && height > 0

        Behavior on width { enabled: root.animates; NumberAnimation { duration: root.sizeCurve.duration; easing: root.sizeCurve.easing } }
        // The onboarding's stage grows with its content at once, so its footer is never cut.
        Behavior on height { enabled: root.animates && !root.model.resizesAtOnce; NumberAnimation { duration: root.sizeCurve.duration; easing: root.sizeCurve.easing } }
        Behavior on topRadius { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }
        Behavior on bottomRadius { enabled: root.animates; NumberAnimation { duration: root.curve.duration; easing: root.curve.easing } }

        // Contents are laid out at the size the shape is heading for from their first frame,
        // centred on the shape, which uncovers them as it grows. Nothing is drawn beyond the
        // outline, tooltips included. While the shape grows in height alone, the clip stands at
        // the height to come and the band the shape has not reached yet is cleared: a clip that
        // moved at every frame would have the software renderer paint all the content again at
        // every frame, however still it stands. A shape that changes its width moves the clip
        // at every frame all the same.
        Item {
            width: parent.width
            height: uncovered.active ? root.model.size.height : parent.height
            clip: true
            Item {
                id: contentLayer
                objectName: "notchContent"
                width: shape.width
                height: shape.height
                ViewEnvironment.tipBounds: contentLayer
            }
        }
        ClearedArea {
            id: uncovered
            // Clearing would take the onboarding's glow beneath with it.
            readonly property bool active: clears && !glow.active && root.model.size.height > shape.height
                                           && shape.width === root.model.size.width
            visible: active
            y: shape.height
            width: shape.width
            height: active ? root.model.size.height - shape.height : 0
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
