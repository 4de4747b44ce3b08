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
        height: pages.height + 8 + 16

        // The shown page, in one of two loaders: a typing page (search, quick add) that goes
        // stays in its own for its fade-out while the next page comes in the other.
        Item {
            id: pages
            x: 30
            y: 8
            width: parent.width - 60
            height: page.item ? page.item.implicitHeight : 0
            property Loader page: first
            readonly property Loader other: page === first ? second : first
            readonly property int kind: root.presenter.page
            // The open card's id on a card's page, else the page.
            readonly property string key: kind === OpenPanelPresenter.Detail ? "detail:" + root.presenter.openVesk.id
                                                                           : "page:" + kind
            readonly property bool toolShown: root.presenter.toolPage.hasTool
            property string arrivedKey: ""
            // The page is chosen when the kind or the tool changes, not by a binding: making a page
            // can change the presenter (which announces every change at once), and a binding would
            // then be asked again while its page is still being made. A change made meanwhile is
            // taken once the page is made.
            property bool choosing: false
            function componentFor() {
                switch (kind) {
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
                if (page.sourceComponent !== chosen) {
                    choosing = true;
                    const typing = page.sourceComponent === searchPage || page.sourceComponent === quickAddPage;
                    if (typing && page.item && !ViewEnvironment.isStaticRender) {
                        // The typing page fades out as it was, taking no input, beneath the next.
                        leave.stop();
                        dropLeaving();
                        const leaving = page;
                        page = other;
                        leaving.enabled = false;
                        page.sourceComponent = chosen;
                        leave.target = leaving;
                        leave.from = leaving.opacity;
                        leave.start();
                    } else {
                        page.sourceComponent = chosen;
                    }
                    choosing = false;
                }
                if (arrivedKey !== key) {
                    arrivedKey = key;
                    arrive();
                }
            }
            onKindChanged: choose()
            onKeyChanged: choose()
            onToolShownChanged: choose()
            // The first page comes with the panel's own arrival.
            Component.onCompleted: {
                arrivedKey = key;
                choose();
            }
            // The page that faded out goes, and its loader is ready for the next.
            function dropLeaving() {
                const left = leave.target;
                leave.target = null;
                if (!left)
                    return;
                left.sourceComponent = undefined;
                left.opacity = 1;
                left.x = 0;
                left.enabled = true;
            }
            // A page other than the list comes in: the search and quick add by fading in, the
            // others fading in while sliding from 12 points to the right.
            function arrive() {
                slide.stop();
                page.opacity = 1;
                page.x = 0;
                if (ViewEnvironment.isStaticRender || kind === OpenPanelPresenter.Panel
                        || kind === OpenPanelPresenter.Drop)
                    return;
                const fadeOnly = kind === OpenPanelPresenter.Search || kind === OpenPanelPresenter.QuickAdd;
                page.opacity = 0;
                page.x = fadeOnly ? 0 : 12;
                slide.start();
            }
            ParallelAnimation {
                id: slide
                NumberAnimation { target: pages.page; property: "opacity"; to: 1; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
                NumberAnimation { target: pages.page; property: "x"; to: 0; duration: root.rowCurve.duration; easing: root.rowCurve.easing }
            }
            NumberAnimation {
                id: leave
                property: "opacity"
                to: 0
                duration: root.rowCurve.duration
                easing: root.rowCurve.easing
                onFinished: pages.dropLeaving()
            }

            Loader {
                id: first
                objectName: pages.page === first ? "panelPage" : "leavingPage"
                z: pages.page === first ? 1 : 0
                width: parent.width
                height: item ? item.implicitHeight : 0
                // The page's tooltips stay on the page, clear of the outline's rounded corners.
                ViewEnvironment.tipBounds: first
            }
            Loader {
                id: second
                objectName: pages.page === second ? "panelPage" : "leavingPage"
                z: pages.page === second ? 1 : 0
                width: parent.width
                height: item ? item.implicitHeight : 0
                ViewEnvironment.tipBounds: second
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
