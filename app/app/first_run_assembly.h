#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app/assembly_support.h"
#include "app/integrations/agent_paths.h"
#include "app/platform/subscription.h"

namespace nimbril {

struct DataAssembly;
struct ExtensionsAssembly;
struct SettingsAssembly;
struct SourcesAssembly;
class BackgroundWork;
class CalendarStore;
class Clock;
class ConnectStepObject;
class FirstRun;
class FirstRunLauncher;
class FirstRunStageFace;
class FirstRunStageObject;
class FirstRunSteering;
class IntegrationsFirstRunAgents;
class Scheduler;

// The first run: it looks at this computer in the background, then plays over the real layout,
// options and settings in the notch the pointer is on. Its steering, stage face and view object
// live until the next one starts, so nothing the notch holds outlives what it points at.
struct FirstRunAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        Environment environment;
        BackgroundWork* background = nullptr;
        CalendarStore* calendars = nullptr;
    };

    FirstRunAssembly(Ports ports, DataAssembly& data, ExtensionsAssembly& extensions, SourcesAssembly& sources,
                     SettingsAssembly& settings, NotchLookup notches);
    ~FirstRunAssembly();
    FirstRunAssembly(const FirstRunAssembly&) = delete;
    FirstRunAssembly& operator=(const FirstRunAssembly&) = delete;

    // The onboarding of this run; none before one is started.
    FirstRun* current() const;
    // Plays one unless one is under way already.
    void start();
    // The store stops telling the onboarding of its cards.
    void stopObserving();

    Ports ports;
    DataAssembly& data;
    SettingsAssembly& settings;
    NotchLookup notches;
    std::unique_ptr<IntegrationsFirstRunAgents> agents;
    std::unique_ptr<BackgroundWork> inlineWork;
    std::unique_ptr<FirstRunLauncher> launcher;
    Subscription cardsObserver;
    std::unique_ptr<FirstRunSteering> steering;
    std::shared_ptr<FirstRunStageFace> stage;
    // The connect step's object goes after the stage object that points at it.
    std::unique_ptr<ConnectStepObject> connectStep;
    std::unique_ptr<FirstRunStageObject> view;
    // The agents' hooks changing reach the playing onboarding.
    Subscription agentChanges;

private:
    void host(FirstRun& firstRun);
    // The live cards or an agent's hooks changed: a pick may have started working.
    void sourcesChanged();
};

}  // namespace nimbril
