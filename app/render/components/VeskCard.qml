import QtQuick
import Nimbril

// A card placed at card size: its layout's card view, or its expanded row for the layouts
// without one.
LayoutDispatch {
    form: CardForms.Card
}
