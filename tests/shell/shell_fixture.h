#pragma once

#include <gtest/gtest.h>
#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/web_page_notice.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/host_ports.h"
#include "app/shell/settings_window.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"
#include "app/shell/sound_player.h"
#include "app/tools/tool_registry.h"

namespace nimbril::testing {

// The kinds of sender the shell tells apart.
inline const VeskSource kWebhook{"webhook", "Terminal", std::nullopt, std::nullopt};
inline const VeskSource kOwn{"nimbril", "Nimbril", std::string("sparkles"), std::nullopt};
inline const VeskSource kTimer{"builtin.timer", "Timer", std::nullopt, std::nullopt};
inline const VeskSource kExtension{"dev.example.ci", "CI", std::nullopt, std::nullopt};

// The built-in sources' host as the shell sees it: a table of descriptors, with every call recorded.
struct FakeBuiltins final : BuiltinSourcesPort {
    std::vector<SourceDescriptor> table;
    std::set<std::string> running;
    std::vector<std::string> pressed;  // card ids
    std::vector<std::unordered_set<std::string>> synced;
    std::vector<std::map<std::string, SourceDemand>> demands;
    std::shared_ptr<PreferenceBacking> store;

    bool perform(const VeskAction&, const Vesk& card, const std::optional<std::string>&) override {
        if (!isBuiltin(card.source.id)) return false;
        if (running.count(card.source.id)) pressed.push_back(card.id());
        return true;
    }
    void sync(const std::unordered_set<std::string>& placedKeys) override { synced.push_back(placedKeys); }
    void updateDemand(const std::map<std::string, SourceDemand>& demand) override { demands.push_back(demand); }
    std::optional<VeskSource> veskSource(std::string_view sourceID) const override {
        for (const SourceDescriptor& descriptor : table)
            if (descriptor.id == sourceID) return VeskSource{descriptor.id, descriptor.title, descriptor.icon, {}};
        return std::nullopt;
    }
    const std::vector<SourceDescriptor>& descriptors() const override { return table; }
    std::shared_ptr<PreferenceBacking> backing() override { return store; }
};

// The extension host as the shell sees it.
struct FakeExtensions final : ExtensionsPort {
    std::vector<InstalledExtension> installedList;
    std::set<std::string> waitingForSetup;
    std::vector<std::string> pressed;   // card ids
    std::vector<std::string> released;  // card ids
    std::vector<std::pair<std::string, bool>> switched;
    std::shared_ptr<PreferenceBacking> store;

    void perform(const VeskAction&, const Vesk& card, const std::optional<std::string>&) override {
        pressed.push_back(card.id());
    }
    void releaseHolds(const std::string& veskID) override { released.push_back(veskID); }
    const std::vector<InstalledExtension>& extensions() const override { return installedList; }
    void setEnabled(bool enabled, const std::string& id) override {
        switched.emplace_back(id, enabled);
        for (InstalledExtension& extension : installedList)
            if (extension.id() == id) extension.isEnabled = enabled;
    }
    const std::set<std::string>& needsSetupIDs() const override { return waitingForSetup; }
    std::optional<VeskSource> veskSource(const std::string& id) const override {
        if (const InstalledExtension* extension = installed(id))
            return VeskSource{id, extension->manifest.title, extension->manifest.icon, {}};
        return std::nullopt;
    }
    std::shared_ptr<PreferenceBacking> backing() override { return store; }
};

struct RecordingNotches final : ShellNotches {
    struct Hint {
        std::string text;
        std::optional<std::string> detail;
        friend bool operator==(const Hint&, const Hint&) = default;
    };
    std::vector<Hint> hints;
    int collapses = 0;
    int editings = 0;
    bool expanded = false;
    bool hidden = false;

    void collapseAll() override { ++collapses; }
    void showHint(const std::string& text, const std::optional<std::string>& detail) override {
        hints.push_back({text, detail});
    }
    bool isAnyExpanded() const override { return expanded; }
    bool isHiddenByUser() const override { return hidden; }
    void beginEditing() override { ++editings; }
};

struct RecordingSettingsWindow final : SettingsWindow {
    std::vector<SettingsRequest> shown;
    void show(const SettingsRequest& request) override { shown.push_back(request); }
};

// Answers every alert with `answer` and keeps what it was asked.
struct ScriptedAlerts final : AlertPresenter {
    std::size_t answer = 0;
    std::vector<ShellAlert> shown;
    std::size_t present(const ShellAlert& alert) override {
        shown.push_back(alert);
        return answer;
    }
};

struct RecordingSounds final : SoundPlayer {
    bool enabled = true;
    std::vector<SoundCue> played;  // what was heard: asked while enabled
    void play(SoundCue cue) override {
        if (enabled) played.push_back(cue);
    }
    void play(const Chime&) override {}
    void setEnabled(bool on) override { enabled = on; }
};

// The real store and layout store on a manual clock, every port a fake.
class ShellTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000;

    ShellTest()
        : clock(kStart),
          scheduler(clock),
          store(clock, scheduler),
          layouts(std::nullopt, [] { return NotchLayout{}; }) {}

    std::shared_ptr<Shell> makeShell() {
        Shell::Services services{store,  layouts, tools,    builtins, extensions, opener,     settingsWindow,
                                 alerts, sounds,  defaults, clock,    scheduler,  &pasteboard};
        services.hideHotKey = [this] { return hideHotKey; };
        services.hasCompletedOnboarding = [this] { return onboarded; };
        services.agentStatuses = [this] { return agents; };
        services.openEnabledFlags = [this] { return enabledFlags; };
        services.checkForUpdates = [this] { ++updateChecks; };
        services.suggesters = [](const std::string& sourceID) {
            std::map<std::string, OptionSuggester> found;
            if (sourceID == "builtin.worldclock") found.emplace("places", OptionSuggester{});
            return found;
        };
        auto shell = std::make_shared<Shell>(std::move(services));
        shell->setNotches(&notches);
        return shell;
    }

    static SourceDescriptor builtin(std::string id, std::string title) {
        SourceDescriptor descriptor;
        descriptor.id = std::move(id);
        descriptor.title = std::move(title);
        descriptor.icon = "circle";
        return descriptor;
    }

    static InstalledExtension extension(std::string id, std::string title) {
        InstalledExtension installed;
        installed.manifest.id = std::move(id);
        installed.manifest.title = std::move(title);
        installed.manifest.interval = "5m";
        return installed;
    }

    // A card straight into the store, as its producer would send it.
    VeskPtr post(const std::string& id, const VeskSource& source, VeskState state = VeskState::Running,
                 std::vector<VeskAction> actions = {}) {
        VeskPayload payload;
        payload.id = id;
        payload.title = "Card " + id;
        payload.state = state;
        payload.actions = std::move(actions);
        payload.emittedAt = clock.now();
        store.receive(VeskUpdate{std::move(payload)}, source);
        scheduler.runDue();
        return store.vesk(id);
    }

    ManualClock clock;
    ManualScheduler scheduler;
    VeskStore store;
    LayoutStore layouts;
    ToolRegistry tools;
    FakeBuiltins builtins;
    FakeExtensions extensions;
    RecordingSystemDestinations destinations;
    WebPageNotice webPageNotice;
    WebPageOpener opener{destinations, webPageNotice};
    RecordingSettingsWindow settingsWindow;
    ScriptedAlerts alerts;
    RecordingSounds sounds;
    MemoryDefaultsStore defaults;
    MemoryPasteboard pasteboard;
    RecordingNotches notches;
    std::optional<KeyCombo> hideHotKey;
    bool onboarded = true;
    std::map<Agent, IntegrationStatus> agents;
    std::shared_ptr<DefaultsStore> enabledFlags;
    int updateChecks = 0;
};

}  // namespace nimbril::testing
