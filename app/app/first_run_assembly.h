#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app/assembly_support.h"
#include "app/integrations/agent_paths.h"
#include "app/platform/subscription.h"

class QObject;

namespace nimbril {

class AgentExtensionPlacement;
class AgentIntegrations;
class AppSettingsObject;
class BackgroundWork;
class CalendarStore;
class Clock;
class ConnectStepObject;
class ExtensionHost;
class FirstRun;
class FirstRunLauncher;
class FirstRunStageFace;
class FirstRunStageObject;
class FirstRunSteering;
class IntegrationsFirstRunAgents;
class LaunchAtLogin;
class LayoutStore;
class Scheduler;
class SettingsWindow;
class SoundPlayer;
class SourceHost;
class VeskStore;

// The first run: it looks at this computer in the background, then plays over the real layout,
// options and settings in the notch the pointer is on. Its steering, stage face and view object
// live until the next one starts, so nothing the notch holds outlives what it points at.
struct FirstRunAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        Environment environment;
        // Where this computer is looked at, and the calendars whose access it reads.
        BackgroundWork& background;
        CalendarStore& calendars;
        // What the onboarding plays over: the cards, the layout, the settings and launch at login,
        // the agents, both hosts, the sounds, the settings window and where agents' extensions go.
        VeskStore& store;
        LayoutStore& layouts;
        AppSettingsObject& settings;
        LaunchAtLogin& launchAtLogin;
        AgentIntegrations& agents;
        ExtensionHost& extensions;
        SourceHost& sources;
        SoundPlayer& sounds;
        SettingsWindow& settingsWindow;
        AgentExtensionPlacement& agentPlacement;
        // The notch the onboarding plays in.
        NotchLookup notches;
    };

    explicit FirstRunAssembly(Ports ports);
    ~FirstRunAssembly();
    FirstRunAssembly(const FirstRunAssembly&) = delete;
    FirstRunAssembly& operator=(const FirstRunAssembly&) = delete;

    // The onboarding of this run; none before one is started.
    FirstRun* current() const;
    // The playing onboarding's view object; none when none plays.
    QObject* viewObject() const;
    // Plays one unless one is under way already.
    void start();
    // The store stops telling the onboarding of its cards.
    void stopObserving();

    Ports ports;
    std::unique_ptr<IntegrationsFirstRunAgents> agents;
    std::unique_ptr<FirstRunLauncher> launcher;
    Subscription cardsObserver;
    std::unique_ptr<FirstRunSteering> steering;
    std::shared_ptr<FirstRunStageFace> stage;
    // The connect step's object goes after the stage object that points at it.
    std::unique_ptr<ConnectStepObject> connectStep;
    std::unique_ptr<FirstRunStageObject> view;
    // The agents' hooks and the installed extensions changing reach the playing onboarding.
    Subscription agentChanges;
    Subscription extensionChanges;

private:
    void host(FirstRun& firstRun);
    // The live cards or an agent's hooks changed: a pick may have started working.
    void sourcesChanged();
};

}  // namespace nimbril
