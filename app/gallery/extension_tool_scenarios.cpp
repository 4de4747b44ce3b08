#include "app/gallery/extension_tool_scenarios.h"

#include "app/gallery/extension_tool_fixtures.h"
#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/tool_scene.h"

namespace nimbril::ExtensionToolScenarios {
namespace {

namespace F = ExtensionToolFixtures;

const VeskSource kAgents{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
const VeskSource kDeploys{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};

Scenario lookup(std::string name, std::optional<std::string> typed, std::vector<ToolBlock> answer) {
    ToolValues values;
    if (typed) values.values["name"] = ToolValue::text(*typed);
    return toolScene(std::move(name), tray(), F::kLookupID, std::move(values), std::move(answer));
}

}  // namespace

const std::vector<std::string>& tray() {
    static const std::vector<std::string> tools = {"gallery.json", "gallery.http", F::kLookupID, "gallery.color",
                                                   "gallery.qr"};
    return tools;
}

std::vector<Scenario> build(double now) {
    std::vector<Scenario> list;
    Scenario trayScene = toolScene("X10-tray-with-extension-tool", tray(), std::nullopt);
    trayScene.vesks = {
        sceneCard(Fixtures::agent(VeskState::Running, "api-refactor", std::nullopt, 11, now), kAgents, now),
        sceneCard(Fixtures::revenue(1247, std::nullopt, now), kPayments, now),
        sceneCard(Fixtures::deploy(0.62, VeskState::Running, now), kDeploys, now)};
    trayScene.layout->panel = {PanelItem{kAgents.id, PanelSize::Row, {}}, PanelItem{kDeploys.id, PanelSize::Row, {}},
                               PanelItem{kPayments.id, PanelSize::Tile, {}}};
    list.push_back(std::move(trayScene));
    list.push_back(lookup("X20-npm-first-use", std::nullopt, {}));
    list.push_back(lookup("X21-npm-found", "express", F::express(now)));
    list.push_back(lookup("X22-npm-deprecated", "request", F::deprecated(now)));
    list.push_back(lookup("X23-npm-not-found", "expresjs", F::notFound()));
    list.push_back(lookup("X24-npm-offline", "express", F::offline()));
    list.push_back(lookup("X25-npm-long-strings", "@typescript-eslint/eslint-plugin", F::longScoped(now)));
    // An empty text, not a missing value.
    list.push_back(lookup("X26-npm-nothing-typed", "", F::nothingTyped()));
    return list;
}

}  // namespace nimbril::ExtensionToolScenarios
