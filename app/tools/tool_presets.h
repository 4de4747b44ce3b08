#pragma once

#include <string>
#include <vector>

#include "app/tools/tool_block.h"
#include "app/tools/tool_values.h"

namespace nimbril {

// A tool's form values and answer set in advance, for still pictures of an open tool: the tool
// page shows them instead of running the tool.
struct ToolPreset {
    std::string toolID;
    ToolValues values;
    std::vector<ToolBlock> blocks;
};

// The presets of the process, one per tool id; filing one for an id replaces the earlier one.
// Main thread only.
namespace ToolPresets {

ToolPreset& file(const std::string& toolID, ToolValues values, std::vector<ToolBlock> blocks);
// The preset filed for the tool; null when none was.
const ToolPreset* find(const std::string& toolID);

}  // namespace ToolPresets
}  // namespace nimbril
