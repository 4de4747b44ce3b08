#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/tasks/memory_reminders_backend.h"
#include "app/platform/tasks/no_reminders_backend.h"
#include "app/sources/builtins/checklist/checklist_source.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"
#include "tests/support/wall_clock.h"

namespace nimbril::testing {

inline constexpr const char* kChecklistZone = "Europe/Berlin";
inline constexpr const char* kChecklistCard = "builtin.checklist/list";

inline double berlin(int month, int day, int hour, int minute, int second = 0) {
    return wallClock(kChecklistZone, 2026, month, day, hour, minute, second);
}

// The checklist source on a manual clock and scheduler at 09:00 on 4 March 2026 in Berlin, with
// a local list in memory, in-memory options and state, and the desktop's task lists faked.
class ChecklistSourceTest : public ::testing::Test {
protected:
    void start() {
        SourceContext::Setup setup = recordingSetup(ChecklistSource::descriptor(), sent);
        setup.preferences = preferences;
        setup.state = state;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.makeWayForSystemPrompt = [this] { ++madeWay; };
        links.openSettings = [this] { ++settingsOpened; };
        context->setLinks(std::move(links));
        auto store = std::make_unique<ChecklistStore>(std::nullopt, [this] { return clock.now(); });
        source = std::make_unique<ChecklistSource>(
            context, std::move(store),
            ChecklistSource::Ports{.scheduler = scheduler, .tasks = *taskLists, .destinations = destinations});
        source->start();
    }
    void setOption(const char* name, PreferenceValue value) {
        const auto& definitions = ChecklistSource::descriptor().preferences;
        const auto definition = std::find_if(definitions.begin(), definitions.end(),
                                             [&](const PreferenceDefinition& one) { return one.name == name; });
        preferences->setValue(std::move(value), name, "builtin.checklist", &*definition);
        if (source) source->preferenceChanged(name);
    }
    void setRule(const char* rule) { setOption("clearTicked", PreferenceValue(std::string(rule))); }
    void press(const std::string& id, std::optional<std::string> item = std::nullopt,
               std::optional<std::string> input = std::nullopt) {
        source->performOnItem(id, kChecklistCard, item, input);
    }
    std::string add(const std::string& title) {
        press("add", std::nullopt, title);
        return source->store().items().back().id;
    }
    VeskPayload card() const { return sentCards(sent, kChecklistCard).back(); }
    std::vector<std::string> titles() const {
        const VeskPayload shown = card();
        std::vector<std::string> list;
        for (const auto& item : shown.content.as<ChecklistContent>()->items) list.push_back(item.title);
        return list;
    }
    bool hasUndo() const { return !card().actions.empty() && card().actions[0].id == "undo"; }

    PinnedLocale pinned{"en_US", kChecklistZone};
    ManualClock clock{berlin(3, 4, 9, 0)};
    ManualScheduler scheduler{clock};
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::shared_ptr<MemoryDefaultsStore> state = std::make_shared<MemoryDefaultsStore>();
    RecordingSystemDestinations destinations;
    MemoryRemindersBackend tasks;
    NoRemindersBackend noTaskLists;        // a computer without task lists
    RemindersBackend* taskLists = &tasks;  // what the host offers
    int madeWay = 0;
    int settingsOpened = 0;
    std::vector<VeskMessage> sent;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<ChecklistSource> source;
};

}  // namespace nimbril::testing
