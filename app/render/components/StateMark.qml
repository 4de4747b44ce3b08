import QtQuick
import Nimbril

// A state's own glyph where the state stands in for an icon: the circled symbol in the
// state's tone, the two dimmed states in the tertiary text colour. Idle, running and empty
// draw nothing and take no space. The caller frames it.
SymbolImage {
    id: root

    required property int veskState

    symbol: VeskState.markSymbol(veskState)
    color: VeskState.markColor(veskState)
    visible: symbol !== ""
    implicitWidth: visible ? size : 0
    implicitHeight: visible ? size : 0
}
