#pragma once

#include "app/model/vesk_action.h"

#include <cstddef>
#include <string>

namespace nimbril {

// The ids of search results: a kind, ":", then the card's id and what inside it, joined as they
// stand (nothing is escaped; an id only has to be unique within one search).
namespace SearchResultID {

std::string vesk(const std::string& cardID);
std::string item(const std::string& cardID, const std::string& itemID);
std::string clip(const std::string& cardID, const std::string& clipID);
// A note line by its position among the note's lines, from 0.
std::string line(const std::string& cardID, std::size_t position);
std::string task(const std::string& cardID, const std::string& taskID);
std::string file(const std::string& cardID, const std::string& path);
// A card's button, with "@" and the item's id when the button belongs to a list item.
std::string action(const std::string& cardID, const VeskAction& action);
std::string tool(const std::string& toolID);
std::string add(const std::string& entryID);
std::string directory(const std::string& listingID);
std::string capture(const std::string& cardID);

}  // namespace SearchResultID

}  // namespace nimbril
