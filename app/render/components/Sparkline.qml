import QtQuick
import Nimbril

// A small line chart of `values` (oldest first) in `color`, filling the view: the line, a
// gradient under it and a dot with a halo on the latest value, which may reach past the
// view's edge. Fewer than two finite values draw nothing. No axes or labels.
Item {
    id: root

    property var values: []
    property color color: NotchPalette.primary

    Accessible.ignored: true

    SparklineCanvas {
        id: canvas
        objectName: "sparklineCanvas"
        x: -bleed
        y: -bleed
        width: root.width + 2 * bleed
        height: root.height + 2 * bleed
        values: root.values
        color: root.color
    }
}
