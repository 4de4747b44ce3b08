#pragma once

#include "app/onboarding/first_run/first_run.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nimbril::testing_first_run {

// Options kept in memory, keyed by owner and name.
class MemoryPreferences : public PreferenceBacking {
public:
    std::map<std::pair<std::string, std::string>, PreferenceValue> values;
    std::vector<std::string> writes;  // names in the order written

    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view owner) const override {
        const auto found = values.find({std::string(owner), std::string(name)});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view owner) override {
        writes.emplace_back(name);
        if (value)
            values[{std::string(owner), std::string(name)}] = *value;
        else
            values.erase({std::string(owner), std::string(name)});
    }
    bool hasSecret(std::string_view, std::string_view) const override { return false; }
};

class FakeAgents : public FirstRunAgents {
public:
    std::map<Agent, IntegrationStatus> statuses;
    int refreshes = 0;
    void refresh() override { ++refreshes; }
    IntegrationStatus status(Agent agent) const override {
        const auto found = statuses.find(agent);
        return found == statuses.end() ? IntegrationStatus::notInstalled() : found->second;
    }
    // A connect that succeeds marks the agent connected; one listed in `failures` fails.
    std::map<Agent, IntegrationError> failures;
    std::vector<Agent> connects;
    IntegrationResult<void> connect(Agent agent) override {
        connects.push_back(agent);
        if (const auto failed = failures.find(agent); failed != failures.end()) return failed->second;
        statuses[agent] = IntegrationStatus::connected();
        return {};
    }
};

// The onboarding over fakes and a real, memory-only layout store.
struct FirstRunWorld {
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    std::vector<VeskPtr> cards;
    FakeAgents agents;
    MemoryPreferences extensions;
    MemoryPreferences builtins;
    std::vector<std::string> ranNow;
    int completed = 0;
    bool loginOnOrPending = false;
    int loginEnables = 0;
    std::vector<FirstRunSoundMoment> sounds;
    std::size_t randomPick = 0;
    std::size_t randomRange = 0;
    double now = 1'800'000'000;
    std::map<std::string, InstalledExtension> installed;
    std::map<std::string, SourceDescriptor> builtinSources;
    AgentExtensionPlacement* agentPlacement = nullptr;

    FirstRunServices services() {
        FirstRunServices services{
            layouts,
            [this] { return cards; },
            agents,
            extensions,
            [this](const std::string& id) { ranNow.push_back(id); },
            builtins,
            [this] { ++completed; },
            [this] { return loginOnOrPending; },
            [this] { ++loginEnables; },
            [this](FirstRunSoundMoment moment) { sounds.push_back(moment); },
            [this](std::size_t count) {
                randomRange = count;
                return randomPick;
            },
            [this] { return now; },
        };
        services.installedExtension = [this](const std::string& id) -> const InstalledExtension* {
            const auto found = installed.find(id);
            return found == installed.end() ? nullptr : &found->second;
        };
        services.builtinSource = [this](const std::string& id) -> const SourceDescriptor* {
            const auto found = builtinSources.find(id);
            return found == builtinSources.end() ? nullptr : &found->second;
        };
        services.agentPlacement = agentPlacement;
        return services;
    }

    // An installed extension with that id, title and options.
    InstalledExtension& install(const std::string& id, const std::string& title,
                                std::vector<PreferenceDefinition> preferences = {}) {
        InstalledExtension extension;
        extension.manifest.id = id;
        extension.manifest.title = title;
        if (!preferences.empty()) extension.manifest.preferences = std::move(preferences);
        return installed[id] = std::move(extension);
    }

    std::unique_ptr<FirstRun> make(FirstRunPick::Findings findings = {}, bool quiet = false) {
        auto run = std::make_unique<FirstRun>(services(), std::move(findings), quiet);
        run->onFinish = [] {};
        run->onChange = [] {};
        run->onReadyWhileAway = [](const FirstRunPick&) {};
        run->onOpenSettingsPane = [](SettingsPane) {};
        return run;
    }

    void addCard(std::string source, VeskState state) {
        Vesk vesk;
        vesk.source.id = std::move(source);
        vesk.payload.id = "c" + std::to_string(cards.size());
        vesk.payload.state = state;
        vesk.payload.content = StatContent{TypedValue::text("1"), {}, {}, {}, {}};
        cards.push_back(std::make_shared<const Vesk>(std::move(vesk)));
    }
};

}  // namespace nimbril::testing_first_run
