#pragma once

#include "app/integrations/usage_provider.h"
#include "app/onboarding/first_run/first_run_pick.h"
#include "app/onboarding/first_run/first_run_services.h"
#include "app/platform/background_work.h"
#include "app/platform/calendar/calendar_store.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// Where the onboarding looks on this computer. The application binds AgentCLI::locate,
// RemoteUsage::gh and applicationDataFolders; tests point them into a temporary home.
struct FirstRunPlaces {
    std::filesystem::path home;
    std::map<std::string, std::string> environment;
    std::function<std::optional<std::filesystem::path>(UsageProvider)> locateCLI;
    std::function<std::optional<std::filesystem::path>()> gh;
    std::vector<std::filesystem::path> dataFolders;
};

// What the files say. Blocking reads: run it off the main thread, before the model is made.
struct FirstRunFileFindings {
    std::optional<UsageReading> claudeUsage;
    bool hasClaudeCode = false;
    bool hasCodex = false;
    bool ghSignedIn = false;
    std::optional<std::string> musicApp;

    friend bool operator==(const FirstRunFileFindings&, const FirstRunFileFindings&) = default;
};

FirstRunFileFindings readFirstRunFiles(const FirstRunPlaces& places);

// gh's hosts file: $GH_CONFIG_DIR/hosts.yml, else $XDG_CONFIG_HOME/gh/hosts.yml, else
// <home>/.config/gh/hosts.yml (empty or relative variables are ignored).
std::filesystem::path ghHostsFile(const std::filesystem::path& home,
                                  const std::map<std::string, std::string>& environment);
// Signed in to the public service: gh is installed and its hosts file has that host's entry.
bool ghSignedIn(const std::optional<std::filesystem::path>& gh, const std::filesystem::path& hostsFile);
// "Spotify" when its desktop entry is installed, else "Rhythmbox" (the desktop's own player).
std::optional<std::string> installedMusicApp(const std::vector<std::filesystem::path>& dataFolders);

// The findings: the agents' statuses (main thread, after a refresh), the files' findings and
// the calendar's access.
FirstRunPick::Findings firstRunFindings(FirstRunAgents& agents, FirstRunFileFindings files, CalendarAccess calendar);

// Reads the files through `work`, then on the main thread adds the agents' statuses and the
// calendar's access and hands the findings to `done`, so no frame waits on the files.
// Once `owner` has gone, the follow-up touches nothing (the agents and `done` go with it).
void gatherFirstRunFindings(BackgroundWork& work, FirstRunPlaces places, FirstRunAgents& agents,
                            std::function<CalendarAccess()> calendar, std::function<void(FirstRunPick::Findings)> done,
                            std::weak_ptr<const void> owner);

}  // namespace nimbril
