import QtQuick
import Nimbril

// The whole open panel: the header strip level with the notch, and below it one page: the
// panel's own list with the tool tray, a card's detail, or another page of the open notch. The
// content block's height (paddings included, header excluded) is reported each time it changes,
// and once when first shown, so the notch can size itself.
Item {
    id: root

    required property OpenPanelPresenter presenter
    required property QtObject model
    // The physical notch's width: nothing is drawn behind it.
    property real notchWidth: 0

    // Set by the notch when the panel goes: from then on it stands as it was, whatever the notch
    // turns to meanwhile (a close closes the open page too), so the panel leaves as it came.
    property bool going: false
    // Which page is drawn, and whether it rests, leaves or comes.
    readonly property PageTurnState pageTurn: turnState

    signal heightReported(real height)

    readonly property real contentHeight: block.height
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    onContentHeightChanged: root.heightReported(contentHeight)
    onGoingChanged: {
        if (!going)
            return;
        turnState.hold();
        page.holdStill();
    }
    Component.onCompleted: {
        // The page of the moment comes in as any later page does.
        turnState.begin(page.keyNow(), root.presenter.page);
        presenter.shown();
        root.heightReported(contentHeight);
    }

    // One page at a time: the page drawn leaves by its motion over the emptied panel, and the
    // next comes only once it has gone, the header turning with it in that frame. The list and
    // the drop page go and come at once.
    PageTurnState {
        id: turnState
        animates: !ViewEnvironment.isStaticRender
        reducesMotion: ViewEnvironment.reduceMotion
        onLeaves: page.leave()
        onComes: page.come()
    }

    PanelHeader {
        id: header
        objectName: "panelHeader"
        x: 30
        width: parent.width - 60
        height: root.presenter.headerHeight
        presenter: root.presenter
        notchWidth: root.notchWidth
    }
    // The header tells of the page drawn: what the presenter tells of another page (one still to
    // come while this one leaves) waits for that page.
    function headerFollows() {
        if (!turnState.held && turnState.phase !== PageTurnState.Leaving && page.keyNow() === turnState.shownKey)
            header.take();
    }
    Connections {
        target: root.presenter
        function onChanged() {
            page.askTurn();
            root.headerFollows();
        }
    }
    Connections {
        target: root.presenter.dropPage
        function onChanged() {
            root.headerFollows();
        }
    }

    // The list kept ready beneath a page is hidden from assistive technology too, as from the screen.
    ShownElements {
        id: block
        objectName: "panelContent"
        y: header.height
        width: parent.width
        height: page.implicitHeight + 8 + 16

        // The page on its way out, over the emptied panel: the page's own picture, standing still
        // since the turn, over the page itself, which takes no input and is let go when the
        // motion ends.
        Item {
            id: leaving
            objectName: "leavingPage"
            y: 8
            width: page.width
            height: frame ? frame.height : 0
            visible: frame !== null
            enabled: false
            property Item frame: null
            readonly property bool hasPicture: frame !== null
            // Once nothing of it shows, it has gone: the next page does not wait out the
            // spring's last hundredth.
            onOpacityChanged: {
                if (exit.running && opacity < 0.01) {
                    exit.stop();
                    turnState.left();
                }
            }
        }
        ParallelAnimation {
            id: exit
            NumberAnimation { id: exitFade; target: leaving; property: "opacity"; to: 0; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            NumberAnimation { id: exitSlide; target: leaving; property: "x"; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            onFinished: turnState.left()
        }

        // The list stands ready beneath the pages that take its place, hidden, so that going back
        // shows it whole in the frame the page before it has gone; hidden, it takes no pointer,
        // wheel or key. When the panel opens on another page, it is made between frames meanwhile.
        Loader {
            id: list
            objectName: "panelListPage"
            x: 30
            y: 8
            width: page.width
            // Read from the turn, not from `visible`, which also follows the notch's own
            // visibility: the list is made the moment the notch shows, and the height it
            // reports then would size the notch within the very change that showed it.
            readonly property bool shown: turnState.phase !== PageTurnState.Leaving
                                          && turnState.shownPage === OpenPanelPresenter.Panel
            // A flood of cards while covered lets the hidden list go rather than follow every
            // batch of it; it is made again when it shows.
            property bool letGo: false
            visible: shown
            active: shown || (!ViewEnvironment.isStaticRender && !letGo)
            asynchronous: !shown
            sourceComponent: panelPage
            ViewEnvironment.tipBounds: page
            onShownChanged: letGo = !shown && root.presenter.churning
        }

        Item {
            id: page
            objectName: "panelPage"
            x: 30
            y: 8
            width: parent.width - 60
            // While a page leaves, the panel keeps its size; the next page's comes with it.
            implicitHeight: leaving.frame ? leaving.height : frame ? frame.implicitHeight : list.implicitHeight
            height: implicitHeight
            // The page's tooltips stay on the page, clear of the outline's rounded corners.
            ViewEnvironment.tipBounds: page
            readonly property bool toolShown: root.presenter.toolPage.hasTool
            // The page shown other than the list, in its frame; null while the list shows.
            property Item frame: null
            // Making a page can change the presenter (which announces every change at once): a
            // turn asked meanwhile is taken once the page is made.
            property bool making: false

            Connections {
                target: root.presenter
                enabled: !list.shown
                function onChurningChanged() {
                    if (root.presenter.churning)
                        list.letGo = true;
                }
            }

            // The page and, on a card's page, the card: another card's page is another page.
            function keyNow() {
                const now = root.presenter.page;
                return now === OpenPanelPresenter.Detail ? "detail:" + root.presenter.openVesk.id : "page:" + now;
            }
            function componentFor(kind) {
                switch (kind) {
                case OpenPanelPresenter.Panel: return null;
                case OpenPanelPresenter.Detail: return detailPage;
                case OpenPanelPresenter.Search: return searchPage;
                case OpenPanelPresenter.QuickAdd: return quickAddPage;
                case OpenPanelPresenter.AllTools: return allToolsPage;
                case OpenPanelPresenter.Tool: return toolShown ? toolPage : standInPage;
                case OpenPanelPresenter.Drop: return dropPage;
                default: return standInPage;
                }
            }
            function askTurn() {
                if (making) {
                    Qt.callLater(page.askTurn);
                    return;
                }
                turnState.ask(keyNow(), root.presenter.page);
            }
            // The page drawn leaves from where it stands, as drawn when it was last drawn; one with
            // no picture to stand for it goes at once.
            function leave() {
                slide.stop();
                const going = frame;
                if (!going || !going.stands()) {
                    frame = null;
                    if (going)
                        going.release();
                    turnState.left();
                    return;
                }
                leaving.frame = going;
                frame = null;
                going.parent = leaving;
                leaving.x = page.x;
                leaving.opacity = page.opacity;
                exitSlide.to = turnState.motion === PageTurnState.FadeAndSlide ? 30 + 12 : page.x;
                // Nothing is shown in the page's place until the next one comes.
                page.opacity = 0;
                exit.start();
            }
            // The page the turn shows now comes, in place of anything drawn before it, and the
            // header with it.
            function come() {
                making = true;
                const chosen = componentFor(turnState.shownPage);
                const before = frame;
                let made = null;
                if (chosen !== null) {
                    made = pageFrame.createObject(page, { layered: turnState.motion !== PageTurnState.None });
                    made.fill(chosen);
                }
                frame = made;
                if (before)
                    before.release();
                forgetLeaving();
                making = false;
                arrive();
                if (!turnState.held)
                    header.take();
            }
            // The open tool's page and its stand-in are one page: the one the tool asks for
            // fills the same frame.
            function refill() {
                const chosen = componentFor(turnState.shownPage);
                if (!frame || chosen === null || frame.component === chosen)
                    return;
                making = true;
                frame.fill(chosen);
                making = false;
            }
            // The panel goes: the page shown, and one leaving, stand still as last drawn.
            function holdStill() {
                if (frame)
                    frame.stands();
            }
            // A tool's page can lose its tool a frame before the presenter announces the next
            // page: its picture stands still meanwhile, so the emptied page is never drawn, and
            // the turn comes with the announcement, the header with it.
            onToolShownChanged: {
                if (turnState.held || turnState.phase === PageTurnState.Leaving)
                    return;
                if (keyNow() === turnState.shownKey)
                    refill();
                else if (!toolShown && frame)
                    frame.stands();
            }
            function forgetLeaving() {
                exit.stop();
                if (leaving.frame) {
                    const gone = leaving.frame;
                    leaving.frame = null;
                    gone.release();
                }
            }
            // The page that comes: the search and quick add fade in, the others fade in while
            // sliding from 12 points to the right; the list and the drop page are there at once.
            function arrive() {
                slide.stop();
                page.opacity = 1;
                page.x = 30;
                if (turnState.phase !== PageTurnState.Coming)
                    return;
                page.opacity = 0;
                page.x = turnState.motion === PageTurnState.FadeAndSlide ? 30 + 12 : 30;
                slide.start();
            }
            ParallelAnimation {
                id: slide
                NumberAnimation { target: page; property: "opacity"; to: 1; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                NumberAnimation { target: page; property: "x"; to: 30; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                onFinished: turnState.came()
            }
        }
    }

    // A page other than the list, drawn as itself. One that moves keeps a picture of itself in a
    // layer that follows what is drawn and shows nowhere while the page is shown; from the moment
    // it leaves, that picture stands still in the page's place as the page was last drawn, so
    // nothing the next page asks of it (an emptied query, a closed tool, a card no longer open)
    // reaches the screen, and no frame is drawn to take it.
    Component {
        id: pageFrame
        Item {
            id: frame
            property bool layered: false
            property bool still: false
            property Component component: null
            readonly property Item content: holder.item
            width: parent ? parent.width : 0
            implicitHeight: holder.implicitHeight
            height: implicitHeight

            function fill(chosen) {
                component = chosen;
                holder.sourceComponent = chosen;
            }
            // Lets the page go, through its loader, which takes its bindings down with it.
            function release() {
                holder.sourceComponent = undefined;
                destroy();
            }
            // Shows the picture in the page's place, standing still at the size it was drawn at,
            // and lets the page take no more input; false when there is no picture to show.
            function stands() {
                if (!layered || holder.width <= 0 || holder.height <= 0)
                    return false;
                if (picture.drawnWhenAsked && !LayerPictures.take(picture))
                    return false;
                const kept = Qt.size(holder.width, holder.height);
                width = kept.width;
                height = kept.height;
                holder.width = kept.width;
                holder.height = kept.height;
                still = true;
                if (content)
                    content.enabled = false;
                return true;
            }

            Loader {
                id: holder
                width: frame.width
                height: implicitHeight
            }
            // Clipped to nothing while the page is shown: the layer follows the page, the screen
            // shows the page itself. Where the window draws in software, the layer has no size
            // until the page stands, and its picture is drawn then, from the page as last drawn
            // (LayerPictures): a live one would draw the whole page again after each change.
            Item {
                clip: !frame.still
                width: frame.still ? frame.width : 0
                height: frame.still ? frame.height : 0
                ShaderEffectSource {
                    id: picture
                    objectName: "pagePicture"
                    // Room for what a page draws past its sides (outlines, shadows).
                    readonly property real bleed: 16
                    readonly property real pictureWidth: holder.width + 2 * bleed
                    readonly property real pictureHeight: holder.height + 2 * bleed
                    readonly property bool drawnWhenAsked: Window.window !== null && LayerPictures.drawnWhenAsked(picture)
                    x: -bleed
                    y: -bleed
                    width: drawnWhenAsked && !frame.still ? 0 : pictureWidth
                    height: drawnWhenAsked && !frame.still ? 0 : pictureHeight
                    visible: frame.layered
                    sourceItem: frame.layered ? holder : null
                    sourceRect: Qt.rect(-bleed, -bleed, pictureWidth, pictureHeight)
                    hideSource: frame.still
                    live: !frame.still
                }
            }
        }
    }

    Component {
        id: panelPage
        PanelPage {
            presenter: root.presenter
            model: root.model
        }
    }

    Component {
        id: detailPage
        VeskDetail {
            presenter: root.presenter
            model: root.model
            vesk: root.presenter.openVesk
            maxHeight: 416
            ViewEnvironment.iconTint: root.presenter.openTint
        }
    }

    Component {
        id: searchPage
        SearchPage {
            presenter: root.presenter.searchPage
            model: root.model
        }
    }

    Component {
        id: quickAddPage
        QuickAddPage {
            presenter: root.presenter.quickAddPage
            model: root.model
        }
    }

    Component {
        id: allToolsPage
        AllToolsPage {
            objectName: "allToolsPage"
            tools: root.presenter.allTools
        }
    }

    Component {
        id: toolPage
        ToolPage {
            model: root.presenter.toolPage
        }
    }

    Component {
        id: dropPage
        DropPage {
            presenter: root.presenter.dropPage
        }
    }

    Component {
        id: standInPage
        Item {
            objectName: "pageStandIn"
            implicitHeight: 96
            Text {
                anchors.centerIn: parent
                text: root.presenter.heading
                color: NotchPalette.tertiary
                font: Typography.caption
                textFormat: Text.PlainText
            }
        }
    }
}
