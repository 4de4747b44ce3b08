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

    signal heightReported(real height)

    readonly property real contentHeight: block.height
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    onContentHeightChanged: root.heightReported(contentHeight)
    onGoingChanged: {
        if (!going)
            return;
        header.holdStill();
        page.holdStill();
    }
    Component.onCompleted: {
        // The page of the moment comes in as any later page does.
        page.begin();
        presenter.shown();
        root.heightReported(contentHeight);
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

    Item {
        id: block
        objectName: "panelContent"
        y: header.height
        width: parent.width
        height: page.implicitHeight + 8 + 16

        // The page on its way out, beneath the next one: the page's own picture, standing still
        // since the turn, over the page itself, which takes no input and is let go when the
        // motion ends. The search and quick add fade out; the others fade while moving 12 points
        // to the right.
        Item {
            id: leaving
            objectName: "leavingPage"
            y: 8
            width: page.width
            height: frame ? frame.height : 0
            visible: false
            enabled: false
            property Item frame: null
            readonly property bool hasPicture: frame !== null
        }
        ParallelAnimation {
            id: exit
            NumberAnimation { id: exitFade; target: leaving; property: "opacity"; to: 0; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            NumberAnimation { id: exitSlide; target: leaving; property: "x"; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            onFinished: page.forgetLeaving()
        }

        // The list stands ready beneath the pages that cover it, hidden, so that going back
        // shows it whole in the next frame; hidden, it takes no pointer, wheel or key. When
        // the panel opens on another page, it is made between frames meanwhile. Covered by a page
        // that comes, it fades out where it stands, taking nothing, while that page comes in
        // over it: no page comes onto an emptied panel.
        Loader {
            id: list
            objectName: "panelListPage"
            x: 30
            y: 8
            width: page.width
            // Read from the page, not from `visible`, which also follows the notch's own
            // visibility: the list is made the moment the notch shows, and the height it
            // reports then would size the notch within the very change that showed it.
            readonly property bool shown: page.frame === null && !page.turning
            readonly property bool fading: listExit.running
            // A flood of cards while covered lets the hidden list go rather than follow every
            // batch of it; it is made again when it shows.
            property bool letGo: false
            visible: shown || fading
            active: shown || (!ViewEnvironment.isStaticRender && !letGo)
            asynchronous: !shown
            sourceComponent: panelPage
            ViewEnvironment.tipBounds: page
            onShownChanged: {
                letGo = !shown && root.presenter.churning;
                if (shown) {
                    listExit.stop();
                    opacity = 1;
                }
            }
            // Fades out beneath the page that comes, in the same motion.
            function fadeOut() {
                listExit.stop();
                opacity = 1;
                if (item)
                    listExit.start();
            }
        }
        NumberAnimation {
            id: listExit
            target: list
            property: "opacity"
            from: 1
            to: 0
            duration: root.rowCurve.duration
            easing: root.rowCurve.easing
            onFinished: list.opacity = 1
        }
        // While the list fades nothing of it takes the pointer, and it still looks as it stood: a
        // list made to take nothing would draw its buttons as they look when they cannot be pressed.
        MouseArea {
            objectName: "fadingListCover"
            x: list.x
            y: list.y
            width: list.width
            height: list.height
            visible: list.fading
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        Item {
            id: page
            objectName: "panelPage"
            x: 30
            y: 8
            width: parent.width - 60
            implicitHeight: frame ? frame.implicitHeight : list.implicitHeight
            height: implicitHeight
            // The page's tooltips stay on the page, clear of the outline's rounded corners.
            ViewEnvironment.tipBounds: page
            readonly property int kind: root.presenter.page
            readonly property bool toolShown: root.presenter.toolPage.hasTool
            // The page shown other than the list, in its frame; null while the list shows.
            property Item frame: null
            // The page shown and its key: the open card's id on a card's page, else the page.
            property string shownKey: ""
            property int shownKind: -1

            Connections {
                target: root.presenter
                enabled: !list.shown
                function onChurningChanged() {
                    if (root.presenter.churning)
                        list.letGo = true;
                }
            }

            function keyNow() {
                const now = root.presenter.page;
                return now === OpenPanelPresenter.Detail ? "detail:" + root.presenter.openVesk.id : "page:" + now;
            }
            // The page is chosen when the kind or the tool changes, not by a binding: making a page
            // can change the presenter (which announces every change at once), and a binding would
            // then be asked again while its page is still being made. A change made meanwhile is
            // taken once the page is made.
            property bool choosing: false
            function componentFor() {
                switch (root.presenter.page) {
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
            function choose() {
                if (choosing) {
                    Qt.callLater(choose);
                    return;
                }
                const chosen = componentFor();
                if (chosen === null) {
                    // The list: a frame still here goes at once.
                    if (frame) {
                        frame.release();
                        frame = null;
                    }
                    return;
                }
                if (frame && frame.component === chosen)
                    return;
                choosing = true;
                if (!frame)
                    frame = pageFrame.createObject(page, { layered: moves(shownKind) });
                frame.fill(chosen);
                choosing = false;
            }
            // Another page (or another card's page): the one shown leaves, the next is made and
            // comes in.
            function begin() {
                shownKey = keyNow();
                shownKind = root.presenter.page;
                choose();
                arrive();
            }
            function turn() {
                if (root.going)
                    return;
                if (shownKey === "") {
                    choose();
                    return;
                }
                const key = keyNow();
                if (key === shownKey) {
                    choose();
                    return;
                }
                const fromList = frame === null;
                // Between one page's frame going and the next one's coming the list is not
                // uncovered: one card's page turning to another's never makes it.
                turning = true;
                leave();
                shownKey = key;
                shownKind = root.presenter.page;
                choose();
                turning = false;
                arrive();
                if (fromList && frame && moves(shownKind))
                    list.fadeOut();
            }
            // The panel goes: the page shown stands still as it was last drawn.
            function holdStill() {
                if (frame)
                    frame.stands();
            }
            property bool turning: false
            onKindChanged: turn()
            Connections {
                target: root.presenter
                // Another card's page has the same kind.
                function onChanged() {
                    if (page.keyNow() !== page.shownKey)
                        page.turn();
                }
            }
            // A tool's page can lose its tool a frame before the presenter announces the next
            // page: its picture stands still meanwhile, so the emptied page is never drawn, and
            // the turn comes with the announcement, the header with it.
            onToolShownChanged: {
                if (root.going)
                    return;
                if (keyNow() === shownKey)
                    choose();
                else if (!toolShown && frame)
                    frame.stands();
            }
            // Whether a page comes in and goes out by fading alone, or by fading and sliding.
            function fadesOnly(kind) {
                return kind === OpenPanelPresenter.Search || kind === OpenPanelPresenter.QuickAdd
                        || ViewEnvironment.reduceMotion;
            }
            function moves(kind) {
                return !ViewEnvironment.isStaticRender && kind !== OpenPanelPresenter.Panel
                        && kind !== OpenPanelPresenter.Drop;
            }
            // The list and the drop page go at once; a still render draws no motion. Another page
            // leaves from where it stands, as drawn when it was last drawn.
            function leave() {
                forgetLeaving();
                const going = frame;
                frame = null;
                if (!going)
                    return;
                if (!moves(shownKind) || !going.stands()) {
                    going.release();
                    return;
                }
                going.parent = leaving;
                leaving.frame = going;
                leaving.x = page.x;
                leaving.opacity = page.opacity;
                leaving.visible = true;
                exitSlide.to = fadesOnly(shownKind) ? page.x : 30 + 12;
                exit.start();
            }
            function forgetLeaving() {
                exit.stop();
                leaving.visible = false;
                if (leaving.frame) {
                    leaving.frame.release();
                    leaving.frame = null;
                }
            }
            // A page other than the list comes in: the search and quick add by fading in, the
            // others fading in while sliding from 12 points to the right.
            // The page shown is read from the presenter, as `kind` may not have heard yet.
            function arrive() {
                slide.stop();
                page.opacity = 1;
                page.x = 30;
                if (!moves(shownKind))
                    return;
                page.opacity = 0;
                page.x = fadesOnly(shownKind) ? 30 : 30 + 12;
                slide.start();
            }
            ParallelAnimation {
                id: slide
                NumberAnimation { target: page; property: "opacity"; to: 1; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                NumberAnimation { target: page; property: "x"; to: 30; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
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
            // shows the page itself.
            Item {
                clip: !frame.still
                width: frame.still ? frame.width : 0
                height: frame.still ? frame.height : 0
                ShaderEffectSource {
                    objectName: "pagePicture"
                    // Room for what a page draws past its sides (outlines, shadows).
                    readonly property real bleed: 16
                    x: -bleed
                    y: -bleed
                    width: holder.width + 2 * bleed
                    height: holder.height + 2 * bleed
                    visible: frame.layered
                    sourceItem: frame.layered ? holder : null
                    sourceRect: Qt.rect(-bleed, -bleed, width, height)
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
