#pragma once

#include "app/layout/arrangement.h"
#include "app/layout/notch_layout.h"

#include <QVariantMap>

namespace nimbril {

// How EarChip draws a chip under a layout, as QML reads it: {label, tint (a colour, or
// undefined), showsIcon, badge, content ("glance", "labelThenGlance", "attentionLabel", "none"),
// spoken}. The closed notch passes the stored layout, the layout editor its draft.
QVariantMap earChipLookMap(const Arrangement::Chip& chip, const NotchLayout& layout);

}  // namespace nimbril
