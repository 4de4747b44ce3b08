import QtQuick
import Nimbril

// Where a dragged item would land: a short bar across the gap, standing for a vertical axis
// (between words and tiles) and lying for a horizontal one (between lines).
Rectangle {
    property bool vertical: true

    objectName: "insertionCaret"
    width: vertical ? 2 : 40
    height: vertical ? 18 : 2
    radius: 1
    color: NotchPalette.primary
}
