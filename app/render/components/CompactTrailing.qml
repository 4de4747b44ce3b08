import QtQuick
import Nimbril

// The glance beside a chip, a search row or a source pick: the layout's glance view alone,
// without a state effect.
LayoutDispatch {
    form: CardForms.Glance
}
