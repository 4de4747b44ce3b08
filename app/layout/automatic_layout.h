#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"

#include <vector>

namespace nimbril {

// A plausible layout made from cards alone, for renderings that bring no layout of their own:
// one whole-source row per source in the panel (in card order of each source's first card) and
// the source of the most pressing non-empty card in the right ear. The input order is irrelevant.
NotchLayout automaticLayout(const std::vector<VeskPtr>& vesks);

}  // namespace nimbril
