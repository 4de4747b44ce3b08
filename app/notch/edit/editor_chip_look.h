#pragma once

#include "app/design/rgba.h"
#include "app/layout/arrangement.h"
#include "app/layout/notch_layout.h"

#include <string>
#include <vector>

namespace nimbril {

// What the editor draws for a placed key, read from the draft and the store's cards.

// The first card, in the store's order, that is the key's own card or a card of the key's source.
VeskPtr editorLiveCard(const std::vector<VeskPtr>& cards, const std::string& key);

// The draft's look for a key; without one, no tint, no label, and peeking.
VeskAppearance editorAppearance(const NotchLayout& draft, const std::string& key);

// The closed notch's own chip for a live card, as the editor shows it: a single card that never
// carries the setup mark, with the draft's rule and (icon only when crowded) style.
Arrangement::Chip editorLiveChip(const NotchLayout& draft, const std::string& key, bool compact, VeskPtr card);

// A catalog symbol on a chip: the draft's tint for the key, else the secondary grey.
Rgba editorChipSymbolColour(const NotchLayout& draft, const std::string& key);

// The dragged copy's symbol colour (the draft's tint for the entry, else the primary white) and
// title (the live card whose id is the dragged key, else the catalog's title).
Rgba dragPreviewSymbolColour(const NotchLayout& draft, const std::string& entryID);
std::string dragPreviewTitle(const std::vector<VeskPtr>& cards, const std::string& key,
                             const std::string& catalogTitle);

}  // namespace nimbril
