#include "app/tools/tool_presets.h"

#include <map>

namespace nimbril::ToolPresets {
namespace {

std::map<std::string, ToolPreset>& presets() {
    static std::map<std::string, ToolPreset> filed;
    return filed;
}

}  // namespace

ToolPreset& file(const std::string& toolID, ToolValues values, std::vector<ToolBlock> blocks) {
    ToolPreset& preset = presets()[toolID];
    preset = ToolPreset{toolID, std::move(values), std::move(blocks)};
    return preset;
}

const ToolPreset* find(const std::string& toolID) {
    const auto found = presets().find(toolID);
    return found == presets().end() ? nullptr : &found->second;
}

}  // namespace nimbril::ToolPresets
