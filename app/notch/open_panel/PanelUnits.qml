import QtQuick
import Nimbril

// The units of the moment, one under another 4 points apart: rows and cards arrive staggered,
// strips of tiles and setup rows as they are. `skipsFirst` leaves out the first unit, which the
// held hero draws above; `marksRuns` tells each row whether it continues a run of like rows.
// A still picture makes units only down to `stillReach`: the rest could never show in it, so a
// list of hundreds of cards is drawn for what one screenful costs. Live, a unit is made once it
// comes within a screenful of the scroll's view (`viewTop`, `viewHeight`) and stays made while its
// card stays; until then it holds the height of a typical row. So a flood of cards that come and
// go below the view makes nothing, and while the cards churn the units that come into view are
// made a piece at a time, off the turn that brought them. A row made that late shows at once,
// without the stagger of the rows that enter with the list, and the keyboard's card is kept in
// view as the rows around it are made and measured.
Column {
    id: root

    required property OpenPanelPresenter presenter
    property bool skipsFirst: false
    property bool marksRuns: false
    // How far down the content a still picture can show anything.
    property real stillReach: Infinity
    // The part of the column the scroll shows, in the column's own coordinates.
    property real viewTop: 0
    property real viewHeight: Infinity
    // What a unit not yet made is taken to measure: the last row made.
    property real typicalHeight: 40

    readonly property bool isStill: ViewEnvironment.isStaticRender
    // How many units from the first a still picture makes, and how far down those made reach;
    // live, every unit is made.
    property int madeCount: 1
    property real madeReach: 0

    // One unit more while the column ends above the reach: as the repeater makes its units, before
    // anything is laid out (a measure without a window is laid out once, as it completes), and
    // again whenever a laid-out column turns out shorter.
    function madeOne(index, unit) {
        if (!isStill || index >= madeCount)
            return;
        madeReach += unit.height + (index > 0 ? spacing : 0);
        if (madeReach <= stillReach)
            madeCount = Math.max(madeCount, index + 2);
    }
    function growShortColumn() {
        if (isStill && height <= stillReach && madeCount < units.count)
            madeCount += 1;
    }

    // The unit of the keyboard's card, kept in view once the column has laid out what changed:
    // its place and the column's height (so the scroll's end) settle in the same layout.
    // The scroll follows it from the moment the keyboard chooses it until the person turns the
    // wheel, which takes the list elsewhere.
    property Item selectedSlot: null
    property bool followsSelected: true
    // The clipped scroll the column is shown through, whose wheel ends the following.
    property Item scrollView: null
    Connections {
        target: root.scrollView
        ignoreUnknownSignals: true
        function onScrolledByHand() { root.followsSelected = false; }
    }
    function keepSelected() {
        if (selectedSlot && followsSelected && !isStill)
            selectedSlot.keepSelectedInView();
    }
    // At the next turn, by a timer of the column's own, which goes with the column: a call left
    // for later to a column that has gone would run in a context that is no more.
    function keepSelectedLater() {
        if (selectedSlot && followsSelected && !isStill)
            keepSoon.start();
    }
    Timer {
        id: keepSoon
        interval: 0
        onTriggered: root.keepSelected()
    }
    Component.onDestruction: {
        keepSoon.stop();
        makeSoon.stop();
    }

    // Units that came near the view, made at the next turn by one timer of the column's own: a
    // timer in every unit made a flood's hundreds of units each time the list changed cost
    // several times as much to make. A unit that goes first leaves the list as it goes. While
    // the cards churn the timer makes a few rows a turn, so that the rows a flood brings into view
    // are made over several turns of the loop instead of all in the one that brought them.
    property var waitingToBeMade: []
    readonly property int churnRowsPerTurn: 6
    function makeLater(slot) {
        if (waitingToBeMade.indexOf(slot) < 0)
            waitingToBeMade.push(slot);
        makeSoon.start();
    }
    function forgetWaiting(slot) {
        const at = waitingToBeMade.indexOf(slot);
        if (at >= 0)
            waitingToBeMade.splice(at, 1);
    }
    Timer {
        id: makeSoon
        interval: 0
        // Each slot is taken off the front of the list before it is made, so a slot that leaves
        // the list meanwhile (its unit gone as another is made) takes no other's turn.
        onTriggered: {
            const waiting = root.waitingToBeMade;
            const bound = root.presenter.churning ? root.churnRowsPerTurn : waiting.length;
            let made = 0;
            while (waiting.length > 0 && made < bound) {
                if (waiting.shift().makeWhenWanted(true))
                    ++made;
            }
            if (waiting.length > 0)
                start();
        }
    }

    onHeightChanged: {
        growShortColumn();
        keepSelectedLater();
    }
    onStillReachChanged: growShortColumn()
    // Made live before the column knew it was still: everything stays made.
    onIsStillChanged: if (isStill) madeCount = Math.max(madeCount, units.count)

    spacing: 4

    Repeater {
        id: units
        model: root.presenter.units
        onItemAdded: (index, item) => root.madeOne(index, item)
        delegate: Loader {
            id: slot
            required property var unit
            required property int index
            readonly property bool shown: !(root.skipsFirst && index === 0)
            // Where the unit stands; before the column has placed it, where it would stand among
            // typical rows.
            readonly property real standsAt: y > 0 || index === 0 ? y : index * (root.typicalHeight + root.spacing)
            readonly property bool nearView: standsAt + height >= root.viewTop - root.viewHeight
                                             && standsAt <= root.viewTop + 2 * root.viewHeight
            // The keyboard's card is made wherever it is, so that the scroll can bring it into view.
            readonly property bool selected: unit.kind !== OpenPanelPresenter.TilesUnit
                                             && unit.kind !== OpenPanelPresenter.SetupUnit
                                             && ViewEnvironment.interactions !== null
                                             && ViewEnvironment.interactions.selectedVeskID === unit.vesk.id
            // Set once, not bound: making the unit changes the heights that tell whether it is near.
            property bool made: false
            // Made after the unit came into the list, because the scroll brought it near or the
            // keyboard chose it: such a row shows at once, since the rows around it already stand
            // and the delay of its index would leave its place empty (row 30 would wait 0.9 s).
            property bool madeLate: false
            // Whether this made the unit.
            function makeWhenWanted(late) {
                if (made || !(nearView || selected))
                    return false;
                madeLate = late;
                made = true;
                return true;
            }
            // Made at the next turn: made at once, the row's height would change the nearness
            // being told, a binding loop.
            onNearViewChanged: if (nearView && !made) root.makeLater(slot)
            function followSelection() {
                if (selected) {
                    root.selectedSlot = slot;
                    root.followsSelected = true;
                }
                else if (root.selectedSlot === slot)
                    root.selectedSlot = null;
            }
            onSelectedChanged: {
                followSelection();
                makeWhenWanted(true);
            }
            Component.onCompleted: {
                followSelection();
                // While the cards churn, the column makes the unit with the others it waits for;
                // made a turn or more after the list took it in, it shows at once like them.
                if (root.presenter.churning && !selected && nearView && !root.isStill)
                    root.makeLater(slot);
                else
                    makeWhenWanted(false);
            }
            Component.onDestruction: {
                root.forgetWaiting(slot);
                if (root.selectedSlot === slot)
                    root.selectedSlot = null;
            }
            // The keyboard's card stays in view as it is made and measured and as the rows above it
            // are made in place of their typical height, moving it down.
            function keepSelectedInView() {
                if (selected && item && typeof item.keepSelfInView === "function")
                    item.keepSelfInView();
            }
            onYChanged: if (selected) root.keepSelectedLater()
            onHeightChanged: if (selected) root.keepSelectedLater()
            objectName: "panelUnit"
            active: shown && (root.isStill ? index < root.madeCount : made)
            // A row being made when the churn ends is finished a piece at a time too.
            asynchronous: !root.isStill && (root.presenter.churning || status === Loader.Loading)
            visible: shown
            width: root.width
            height: item ? item.implicitHeight : shown && !root.isStill ? root.typicalHeight : 0
            onLoaded: {
                if (!root.isStill && unit.kind === OpenPanelPresenter.RowUnit && item.implicitHeight > 0)
                    root.typicalHeight = item.implicitHeight;
                if (selected)
                    root.keepSelectedLater();
            }
            ViewEnvironment.iconContinuesRun: root.marksRuns && unit.continuesRun
            sourceComponent: unit.kind === OpenPanelPresenter.TilesUnit ? strip
                             : unit.kind === OpenPanelPresenter.SetupUnit ? setup : staggered

            Component {
                id: staggered
                StaggeredRow {
                    vesk: slot.unit.vesk
                    index: slot.index
                    isCard: slot.unit.kind === OpenPanelPresenter.CardUnit
                    arrivalDelay: root.presenter.rowArrivalDelay(slot.index, ViewEnvironment.reduceMotion)
                    arrivesAtOnce: slot.madeLate
                    ViewEnvironment.iconTint: root.presenter.tint(slot.unit.vesk, root.presenter.revision)
                }
            }
            Component {
                id: strip
                Item {
                    implicitHeight: tiles.implicitHeight + 8
                    TileStrip {
                        id: tiles
                        y: 4
                        width: parent.width
                        count: slot.unit.vesks.length
                        Repeater {
                            model: slot.unit.vesks
                            delegate: PanelRow {
                                required property var modelData
                                vesk: modelData
                                isTile: true
                                ViewEnvironment.iconTint: root.presenter.tint(modelData, root.presenter.revision)
                                content: VeskTile { vesk: modelData }
                            }
                        }
                    }
                }
            }
            Component {
                id: setup
                SetupRow {
                    sourceID: slot.unit.sourceID
                    title: slot.unit.sourceTitle
                    icon: slot.unit.sourceIcon
                    summary: slot.unit.summary
                    onSetUp: root.presenter.setUp(slot.unit.sourceID)
                }
            }
        }
    }

    // The units the presenter has yet to take in hold the height of typical rows below the rest, so
    // that the list keeps its length, and the scroll its place, while it catches up with a flood.
    Item {
        objectName: "unitsToCome"
        readonly property int count: root.isStill ? 0 : root.presenter.unitsToCome
        visible: count > 0
        width: root.width
        height: count > 0 ? count * (root.typicalHeight + root.spacing) - root.spacing : 0
    }
}
