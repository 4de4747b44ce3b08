#include "app/gallery/tool_scene.h"

namespace nimbril {

NotchLayout toolTrayLayout(const std::vector<std::string>& tray) {
    NotchLayout layout;
    layout.tools = tray;
    return layout;
}

Scenario toolScene(std::string name, const std::vector<std::string>& tray, std::optional<std::string> tool,
                   ToolValues values, std::vector<ToolBlock> blocks) {
    Scenario scene(std::move(name), Scenario::Kind::expanded, {});
    scene.layout = toolTrayLayout(tray);
    scene.openToolID = std::move(tool);
    scene.toolValues = std::move(values);
    scene.toolBlocks = std::move(blocks);
    return scene;
}

}  // namespace nimbril
