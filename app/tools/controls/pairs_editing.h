#pragma once

#include <string>
#include <vector>

#include "app/tools/tool_pair.h"

namespace nimbril {

// What the pairs input writes back: the whole list, rows kept in order and empty rows kept.
namespace PairsEditing {

// One more row, with a fresh id, an empty name and value, no link and no tone.
std::vector<ToolPair> adding(std::vector<ToolPair> pairs);
// Every row with this id goes; the others keep their ids.
std::vector<ToolPair> removing(std::vector<ToolPair> pairs, const std::string& id);
// The row's name or value changed in place; its link and tone stay.
std::vector<ToolPair> renaming(std::vector<ToolPair> pairs, const std::string& id, const std::string& name);
std::vector<ToolPair> revaluing(std::vector<ToolPair> pairs, const std::string& id, const std::string& value);

}  // namespace PairsEditing

}  // namespace nimbril
