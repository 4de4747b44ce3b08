#include "app/gallery/progress_scenarios.h"

#include <charconv>
#include <string>

#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/progress_content.h"

namespace nimbril::ProgressScenarios {
namespace {

using Kind = Scenario::Kind;
using Role = VeskAction::Role;

const VeskSource kVercel{"dev.nimbril.vercel", "Vercel", "triangle.fill", IconTint::White};
const VeskSource kRenderFarm{"dev.nimbril.render", "Render Farm", "cube.transparent", std::nullopt};
const VeskSource kBackups{"dev.nimbril.backup", "Backups", "externaldrive.fill", std::nullopt};
constexpr double kDeployFraction = 0.62;

// The shortest decimal that reads back as `value`, independent of the locale.
std::string decimal(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

VeskPayload progressCard(std::string id, VeskState state, std::string title, std::string icon, ProgressContent content,
                         double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.state = state;
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    payload.content = std::move(content);
    return payload;
}

ProgressContent progress(std::optional<double> fraction, std::optional<std::string> step = std::nullopt,
                         std::optional<int64_t> index = std::nullopt, std::optional<int64_t> count = std::nullopt,
                         std::optional<double> startedAt = std::nullopt, std::optional<double> eta = std::nullopt) {
    ProgressContent content;
    content.fraction = fraction;
    content.step = std::move(step);
    content.stepIndex = index;
    content.stepCount = count;
    content.startedAt = startedAt;
    content.eta = eta;
    return content;
}

// Two render cards in one scene differ only after "scene-14-", whatever their titles.
VeskPayload renderScene(std::optional<double> fraction, std::string title, double now) {
    const std::string suffix = fraction ? decimal(*fraction) : "indeterminate";
    return progressCard("dev.nimbril.render/scene-14-" + suffix, VeskState::Running, std::move(title),
                        "cube.transparent",
                        progress(fraction, fraction ? "Rendering" : "Preparing", 2, 3, now - 140,
                                 fraction ? std::optional<double>(now + 212) : std::nullopt),
                        now);
}

VeskPayload queuedBackup(double now) {
    return progressCard("dev.nimbril.backup/nightly", VeskState::Idle, "Nightly backup", "externaldrive.fill",
                        progress(std::nullopt), now);
}

VeskPayload stalledWithLingeringETA(double now) {
    VeskPayload payload =
        progressCard("dev.nimbril.render/scene-9-stalled", VeskState::Stalled, "Scene 9 render", "cube.transparent",
                     progress(0.71, "Compositing", 4, 6, now - 540, now + 90), now);
    payload.subtitle = "No progress for 6 minutes";
    return payload;
}

VeskPayload longRunningFailure(double now) {
    VeskPayload payload = progressCard(
        "dev.nimbril.render/movie-final-color-pass", VeskState::Failure, "final-color-pass-4k-export-master",
        "cube.transparent", progress(0.545, "Compositing overlapping layers with denoise", 218, 400, now - 11420), now);
    payload.subtitle = "Ran out of scratch disk space on /mnt/render/scratch0 after node 218 of 400";
    return payload;
}

VeskPayload bigBatch(double now) {
    return progressCard("dev.nimbril.render/farm-batch-9182", VeskState::Running, "Farm batch 9182", "cube.transparent",
                        progress(0.9994, "Frame 41,982", 41982, 42000, now - 176400, now + 97200), now);
}

VeskPayload quickBackup(double now) {
    return progressCard("dev.nimbril.backup/quick", VeskState::Running, "Quick backup", "externaldrive.fill",
                        progress(0.2), now);
}

VeskPayload cancelableRender(double now) {
    VeskPayload payload = progressCard("dev.nimbril.render/scene-22", VeskState::Running, "Scene 22 render",
                                       "cube.transparent", progress(0.18, "Rendering", 1, 3, now - 40, now + 600), now);
    payload.actions = {
        VeskAction::button("background", "Background", Role::Default, "arrow.down.right.and.arrow.up.left"),
        VeskAction::button("cancel", "Cancel", Role::Destructive, "xmark")};
    return payload;
}

// The sample deploy under Vercel, made at `madeAt` (the render time unless given), its id
// followed by `suffix`.
Vesk deploy(VeskState state, double now, SceneCardMarks marks = {}, std::optional<double> madeAt = std::nullopt,
            const std::string& suffix = {}) {
    VeskPayload payload = Fixtures::deploy(kDeployFraction, state, madeAt.value_or(now));
    payload.id += suffix;
    return sceneCard(std::move(payload), kVercel, now, marks);
}

Vesk render(VeskPayload payload, double now, SceneCardMarks marks = {}) {
    return sceneCard(std::move(payload), kRenderFarm, now, marks);
}

Vesk backup(VeskPayload payload, double now) { return sceneCard(std::move(payload), kBackups, now); }

Scenario scene(std::string name, Kind kind, std::vector<Vesk> cards) {
    return Scenario(std::move(name), kind, std::move(cards));
}

}  // namespace

std::vector<Scenario> build(double now) {
    std::vector<Scenario> scenes;
    const auto stateName = [](VeskState state) { return std::string(rawValue(state)); };
    for (VeskState state : {VeskState::Running, VeskState::Attention, VeskState::Stalled, VeskState::Failure})
        scenes.push_back(scene("60-compact-progress-" + stateName(state), Kind::compact,
                               {deploy(state, now, {.loud = isNotable(state)})}));
    scenes.push_back(scene("60-compact-progress-success", Kind::compact, {deploy(VeskState::Success, now)}));
    scenes.push_back(scene("61-compact-progress-stale", Kind::compact,
                           {deploy(VeskState::Running, now, {.stale = true}, now - 900)}));
    scenes.push_back(scene("62-compact-progress-indeterminate-step", Kind::compact,
                           {render(renderScene(std::nullopt, "Scene 14 render", now), now)}));
    scenes.push_back(scene("63-compact-progress-indeterminate-bare", Kind::compact, {backup(queuedBackup(now), now)}));

    for (VeskState state :
         {VeskState::Running, VeskState::Attention, VeskState::Stalled, VeskState::Success, VeskState::Failure})
        scenes.push_back(scene("64-hero-progress-" + stateName(state), Kind::expanded,
                               {deploy(state, now, {.loud = isNotable(state)})}));
    scenes.push_back(
        scene("65-hero-progress-stale", Kind::expanded, {deploy(VeskState::Running, now, {.stale = true}, now - 900)}));
    scenes.push_back(
        scene("66-hero-progress-offline", Kind::expanded, {deploy(VeskState::Offline, now, {}, now - 1800)}));
    scenes.push_back(scene("76-hero-progress-stalled-with-eta", Kind::expanded,
                           {render(stalledWithLingeringETA(now), now, {.loud = true})}));
    scenes.push_back(scene("67-hero-progress-long-strings", Kind::expanded, {render(longRunningFailure(now), now)}));
    scenes.push_back(scene("68-hero-progress-big-numbers", Kind::expanded, {render(bigBatch(now), now)}));
    scenes.push_back(scene("69-hero-progress-minimal", Kind::expanded, {backup(quickBackup(now), now)}));
    scenes.push_back(scene("70-row-progress-minimal", Kind::expanded,
                           {backup(quickBackup(now), now), deploy(VeskState::Running, now)}));
    scenes.push_back(scene("71-hero-progress-actions", Kind::expanded, {render(cancelableRender(now), now)}));
    Scenario command = scene("72-hero-progress-actions-command", Kind::expanded, {render(cancelableRender(now), now)});
    command.commandHeld = true;
    scenes.push_back(std::move(command));
    Scenario option = scene("73-list-progress-option-details", Kind::expanded,
                            {deploy(VeskState::Running, now), render(renderScene(0.31, "Scene 14 render", now), now)});
    option.optionHeld = true;
    scenes.push_back(std::move(option));
    scenes.push_back(
        scene("74-list-progress-mixed-states", Kind::expanded,
              {deploy(VeskState::Attention, now, {.loud = true}, std::nullopt, "-attention"),
               render(renderScene(0.44, "Scene 14 render", now), now),
               render(renderScene(std::nullopt, "Scene 15 render", now), now), backup(queuedBackup(now), now),
               deploy(VeskState::Success, now, {}, std::nullopt, "-success"),
               deploy(VeskState::Failure, now, {}, std::nullopt, "-failure")}));
    return scenes;
}

}  // namespace nimbril::ProgressScenarios
