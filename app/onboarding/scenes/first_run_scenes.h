#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery/scenario.h"
#include "app/integrations/integration_status.h"
#include "app/onboarding/first_run/first_run.h"

class QQmlEngine;

namespace nimbril::FirstRunScenes {

// One still moment of the onboarding: the beat and what was chosen, connected and set up.
struct Moment {
    std::string name;
    FirstRun::Beat beat = FirstRun::Beat::waking;
    bool dressed = false;
    std::vector<FirstRunPick::ID> chosen;
    std::vector<FirstRunPick::ID> connecting;
    // None: the agents keep the fixture statuses.
    std::optional<std::map<Agent, IntegrationStatus>> agents;
    bool slow = false;
    std::optional<std::string> marketsFrom;
    bool longFacts = false;
    std::optional<std::string> salesStore;
    FirstRun::DressSlot slot = FirstRun::DressSlot::hat;
};

// The twenty moments, in the order they are drawn.
const std::vector<Moment>& moments();

// The moment as a desktop scene: the notch with the onboarding attached over a 1512 × 640
// desktop with its menu bar, dimmed by half before the last beat, the wallpaper when given.
// Every scene builds its own stores and directories; nothing of the person's is read or written.
Scenario scenario(const Moment& moment, double now, const std::optional<std::filesystem::path>& wallpaper);

// Draws the moments whose names hold `filter` (case-sensitive; none: all; empty: none) into
// "<folder>/<name>.png" and reports them as every render mode does. Always 0.
int run(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& wallpaper,
        const std::optional<std::string>& filter, double now, QQmlEngine& engine, std::FILE* out, std::FILE* err);

}  // namespace nimbril::FirstRunScenes
