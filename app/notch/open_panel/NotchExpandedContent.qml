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

    signal heightReported(real height)

    readonly property real contentHeight: block.height
    readonly property motionCurve rowCurve: ViewEnvironment.motion.row

    onContentHeightChanged: root.heightReported(contentHeight)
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

        // The page on its way out, beneath the next one: a still picture of it as it was last
        // drawn, which takes no input and shows nothing the next page changes. The search and
        // quick add fade out; the others fade while moving 12 points to the right.
        PagePicture {
            id: leaving
            objectName: "leavingPage"
            visible: false
        }
        ParallelAnimation {
            id: exit
            NumberAnimation { id: exitFade; target: leaving; property: "opacity"; to: 0; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            NumberAnimation { id: exitSlide; target: leaving; property: "x"; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            onFinished: page.forgetLeaving()
        }

        Loader {
            id: page
            objectName: "panelPage"
            x: 30
            y: 8
            width: parent.width - 60
            height: item ? item.implicitHeight : 0
            // The page's tooltips stay on the page, clear of the outline's rounded corners.
            ViewEnvironment.tipBounds: page
            readonly property int kind: root.presenter.page
            readonly property bool toolShown: root.presenter.toolPage.hasTool
            // The page shown and its key: the open card's id on a card's page, else the page.
            property string shownKey: ""
            property int shownKind: -1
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
                case OpenPanelPresenter.Panel: return panelPage;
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
                if (sourceComponent === chosen)
                    return;
                choosing = true;
                sourceComponent = chosen;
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
                if (shownKey === "") {
                    choose();
                    return;
                }
                const key = keyNow();
                if (key === shownKey) {
                    choose();
                    return;
                }
                leave();
                choose();
                shownKey = key;
                shownKind = root.presenter.page;
                arrive();
            }
            onKindChanged: turn()
            Connections {
                target: root.presenter
                // Another card's page has the same kind.
                function onChanged() {
                    if (page.keyNow() !== page.shownKey)
                        page.turn();
                }
            }
            onToolShownChanged: choose()
            // Whether a page comes in and goes out by fading alone, or by fading and sliding.
            function fadesOnly(kind) {
                return kind === OpenPanelPresenter.Search || kind === OpenPanelPresenter.QuickAdd
                        || ViewEnvironment.reduceMotion;
            }
            function moves(kind) {
                return !ViewEnvironment.isStaticRender && kind !== OpenPanelPresenter.Panel
                        && kind !== OpenPanelPresenter.Drop;
            }
            // The list and the drop page come and go at once; a still render draws no motion.
            function leave() {
                forgetLeaving();
                if (!moves(shownKind) || !item)
                    return;
                if (!leaving.take(page))
                    return;
                leaving.x = 30;
                leaving.y = 8;
                leaving.opacity = 1;
                leaving.visible = true;
                exitSlide.to = fadesOnly(shownKind) ? 30 : 30 + 12;
                exit.start();
            }
            function forgetLeaving() {
                exit.stop();
                leaving.visible = false;
                leaving.clear();
            }
            // A page other than the list comes in: the search and quick add by fading in, the
            // others fading in while sliding from 12 points to the right.
            function arrive() {
                slide.stop();
                page.opacity = 1;
                page.x = 30;
                if (!moves(kind))
                    return;
                page.opacity = 0;
                page.x = fadesOnly(kind) ? 30 : 30 + 12;
                slide.start();
            }
            ParallelAnimation {
                id: slide
                NumberAnimation { target: page; property: "opacity"; to: 1; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                NumberAnimation { target: page; property: "x"; to: 30; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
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
