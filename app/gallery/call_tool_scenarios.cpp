#include "app/gallery/call_tool_scenarios.h"

#include "app/gallery/tool_scene.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/tool_session.h"

namespace nimbril::CallToolScenarios {
namespace {

// The prompter the open teleprompter draws from: the render's own, reached through its tool.
Prompter* prompterOf(ToolSession& session) {
    auto* tool = dynamic_cast<TeleprompterTool*>(&session.tool());
    return tool ? &tool->prompter() : nullptr;
}

ToolValues teleprompterValues() {
    return ToolValues{{{"script", ToolValue::text(kScript)},
                       {"speed", ToolValue::choice("medium")},
                       {"size", ToolValue::choice("medium")}}};
}

}  // namespace

const char* const kScript =
    "Good morning, everyone. Three things today: what shipped this week, what slipped, and what comes next.\n\n"
    "Shipped: the new onboarding flow is live for every account, and sign-ups are up twelve percent.\n\n"
    "Slipped: the billing export needs another week while we fix rounding in old invoices.";

const std::vector<std::string>& tray() {
    static const std::vector<std::string> tools = {"tool.teleprompter", "tool.mirror", "tool.json", "tool.color"};
    return tools;
}

std::vector<Scenario> build() {
    std::vector<Scenario> list;
    Scenario script = toolScene("Q1x-teleprompter-script", tray(), "tool.teleprompter", teleprompterValues());
    script.configureTool = [](ToolSession& session) {
        if (Prompter* prompter = prompterOf(session)) {
            prompter->setShowing(false);
            prompter->setRollingSince(std::nullopt);
        }
    };
    list.push_back(std::move(script));
    Scenario rolling = toolScene("Q1x-teleprompter-rolling", tray(), "tool.teleprompter", teleprompterValues());
    rolling.configureTool = [](ToolSession& session) {
        if (Prompter* prompter = prompterOf(session)) prompter->showPaused(40);
    };
    list.push_back(std::move(rolling));
    Scenario mirror = toolScene("Q2x-mirror-allow", tray(), "tool.mirror");
    mirror.cameraAccess = CameraAccess::notDetermined;
    list.push_back(std::move(mirror));
    return list;
}

}  // namespace nimbril::CallToolScenarios
