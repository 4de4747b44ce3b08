#pragma once

#include <cstdint>
#include <string>

#include "app/layout/layout_enums.h"
#include "app/model/checklist_content.h"

namespace nimbril::ChecklistTexts {

// A title as the glance shows it: whole up to 22 characters, else its first 21 trimmed of
// spaces and tabs and followed by "…".
std::string shortTitle(const std::string& title);

// What the glance beside the notch draws.
enum class GlanceKind { AllDone, NextTitle, NextTitleWithCircle, OpenCount };
// `style` is none in a search row or a source pick.
GlanceKind glanceKind(const ChecklistContent& shown, std::optional<ChipStyle> style);

// The open items as a number of the current locale: "0", "12", "1,204".
std::string openCount(const ChecklistContent& shown);

// The tile's value: "Done" when every item is done, else the open count (the tile adds "left").
bool tileSaysDone(const ChecklistContent& shown);

// The panel row's second line when no item is on its way: "All done" or "Nothing on it yet".
std::string restLine(const ChecklistContent& shown);

// The opened list's footer count: "%lld of %lld done" once something is done, else "%lld to do".
std::string footerCount(std::int64_t done, std::int64_t total);

// Spoken names: a line of the card names what pressing it does, the remove button its item.
std::string spokenLine(const ChecklistItem& item);
std::string spokenRemove(const ChecklistItem& item);

}  // namespace nimbril::ChecklistTexts
