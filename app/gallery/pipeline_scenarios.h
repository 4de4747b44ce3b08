#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"
#include "app/model/progress_content.h"

namespace nimbril {

// The progress layout drawn as a deployment pipeline: seven cards, one per moment of a deploy,
// as an ear chip, rows, tiles, detail pages and a peek, then the stress scenes.
namespace PipelineScenarios {
std::vector<Scenario> build(double now);

// Shared with the stress scenes: a layout with the gallery's tool tray, a panel of `cards` at
// `size`, and the open detail page of one card under a one-row panel.
NotchLayout layoutOf(std::vector<EarItem> right, std::vector<PanelItem> panel);
std::vector<PanelItem> panelOf(const std::vector<Vesk>& cards, PanelSize size);
Scenario openScene(std::string name, const Vesk& card);
}  // namespace PipelineScenarios

// The scenes that push the pipeline drawing to its edges. Cards and stages come only from the
// makers handed in, so the scenes hold no sample dates of their own.
namespace PipelineStress {
using CardMaker =
    std::function<Vesk(const std::string& key, const std::string& title, const std::string& subtitle, VeskState state,
                       std::vector<Stage> stages, std::vector<VeskAction> actions, std::vector<Fact> facts)>;
using StageMaker = std::function<Stage(const std::string& name, VeskState state, std::optional<std::string> detail,
                                       std::optional<std::string> link)>;
std::vector<Scenario> build(const CardMaker& pipeline, const StageMaker& stage, const Vesk& deploying,
                            const Vesk& waiting);
}  // namespace PipelineStress

}  // namespace nimbril
