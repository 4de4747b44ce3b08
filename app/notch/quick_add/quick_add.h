#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/notch/vesk_interactions.h"

#include <string>
#include <vector>

namespace nimbril {

// The quick-add entry: a line typed once, added to a checklist or a note.
namespace QuickAdd {

// The cards a line can go to, best first: checklists that take new items and notes that can be
// edited, placed by the layout (by card id or source id). The built-in checklist's cards lead,
// then the built-in notes', then the others by where their first key sits (panel, left ear,
// right ear); equals keep the given order.
std::vector<VeskPtr> targets(const std::vector<VeskPtr>& vesks, const NotchLayout& layout);

// Sends the text made one line and trimmed to the card through the bundle's `perform`: a note gets "edit" ("Save")
// with the line put on top of its text, a checklist "add" ("Add") with the line. False, and
// nothing sent, for an empty line or a card that takes no line.
bool add(const std::string& text, const Vesk& vesk, const VeskInteractions& interactions);

// The confirmation once `text` was sent to the card: "Added to " and its title, and where the
// built-in checklist keeps only the line's first characters, that it was cut to them.
std::string confirmation(const std::string& text, const Vesk& vesk);

// What the empty field says while the card is the target.
std::string placeholder(const Vesk& vesk);

}  // namespace QuickAdd

}  // namespace nimbril
