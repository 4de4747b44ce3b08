import QtQuick
import Nimbril

// The pause symbol beside a timer that was stopped mid-run: 9 points in a glance, 10 in a row,
// 12 in a tile, 14 in a hero.
SymbolImage {
    objectName: "pausedGlyph"
    symbol: "pause.fill"
    color: NotchPalette.secondary
}
