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
        height: page.implicitHeight + 8 + 16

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
            // The open card's id on a card's page, else the page.
            readonly property string key: kind === OpenPanelPresenter.Detail ? "detail:" + root.presenter.openVesk.id
                                                                           : "page:" + kind
            readonly property bool toolShown: root.presenter.toolPage.hasTool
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
                if (sourceComponent === chosen)
                    return;
                choosing = true;
                sourceComponent = chosen;
                choosing = false;
            }
            onKindChanged: choose()
            onToolShownChanged: choose()
            Component.onCompleted: choose()
            // A page other than the list comes in: the search and quick add by fading in, the
            // others fading in while sliding from 12 points to the right.
            onKeyChanged: arrive()
            function arrive() {
                if (ViewEnvironment.isStaticRender || kind === OpenPanelPresenter.Panel
                        || kind === OpenPanelPresenter.Drop)
                    return;
                slide.stop();
                const fadeOnly = kind === OpenPanelPresenter.Search || kind === OpenPanelPresenter.QuickAdd;
                page.opacity = 0;
                page.x = fadeOnly ? 30 : 30 + 12;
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
