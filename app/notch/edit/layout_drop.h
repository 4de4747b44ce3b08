#pragma once

#include "app/layout/notch_layout.h"
#include "app/notch/edit/edit_values.h"

namespace nimbril {

// The layout after one drop of the editor. Never checks the ears' room: the editor refuses a
// full ear before a drop is made. The given layout is not changed.
NotchLayout applying(const NotchLayout& layout, const Drop& drop);

}  // namespace nimbril
