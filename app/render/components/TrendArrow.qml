import QtQuick
import Nimbril

// The arrow beside a stat's value: up, down or flat, green when the direction is good news and
// coral when it is bad; flat is in the primary text colour either way. A new direction fades
// in. The value beside it carries the meaning, so the arrow is hidden from accessibility.
SymbolImage {
    id: root

    required property int trend
    property bool upIsGood: true
    readonly property motionCurve replace: ViewEnvironment.motion.stateChange
    property bool shown: false

    symbol: Trend.symbol(trend)
    color: Trend.color(trend, upIsGood)
    Accessible.ignored: true

    onTrendChanged: if (shown && replace.duration > 0) replacing.restart()
    Component.onCompleted: shown = true

    NumberAnimation {
        id: replacing
        target: root
        property: "opacity"
        from: 0
        to: 1
        duration: root.replace.duration
        easing: root.replace.easing
    }
}
