import QtQuick
import Nimbril

// A card as a panel row (style 0) or as a hero (style 1): its layout's expanded view, which
// draws its own body for each style.
LayoutDispatch {
    form: CardForms.Expanded
}
