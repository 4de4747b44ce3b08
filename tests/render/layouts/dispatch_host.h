#pragma once

#include <QString>

namespace nimbril::testing {

// A card drawn by the layout dispatch in one form and style, 300 points wide: the host the
// layouts' view tests load with the properties card, form and style.
inline const QString kDispatchHost = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int form: CardForms.Glance
    property int style: 0
    width: 340; height: 260
    LayoutDispatch { objectName: "dispatch"; vesk: root.card; form: root.form; style: root.style; width: 300 }
})");

}  // namespace nimbril::testing
