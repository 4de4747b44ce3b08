#pragma once

#include "app/integrations/agent.h"
#include "app/integrations/integration_error.h"
#include "app/integrations/integration_status.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk.h"
#include "app/runtime/installed_extension.h"
#include "app/onboarding/first_run/first_run_sound_moment.h"
#include "app/sources/source_descriptor.h"
#include "app/system/preference_backing.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace nimbril {

class AgentExtensionPlacement;

// What the onboarding asks of the coding agents' integrations.
class FirstRunAgents {
public:
    virtual ~FirstRunAgents() = default;
    virtual void refresh() = 0;
    virtual IntegrationStatus status(Agent agent) const = 0;
    // Plans and writes the agent's hooks at once, without a review.
    virtual IntegrationResult<void> connect(Agent agent) = 0;
};

// The collaborators the onboarding works on. The application binds them to its stores, the
// agent integrations, the extension and source hosts, its settings and its sound player; tests
// bind fakes.
struct FirstRunServices {
    LayoutStore& layouts;
    std::function<std::vector<VeskPtr>()> cards;
    FirstRunAgents& agents;
    PreferenceBacking& extensions;
    std::function<void(const std::string& extensionID)> runExtensionNow;
    PreferenceBacking& builtins;
    std::function<void()> markOnboardingComplete;
    // The login item is on or waits for the person's approval.
    std::function<bool()> loginItemOnOrPending;
    std::function<void()> enableLoginItem;
    // Plays when sound is on and the screen is neither locked nor asleep.
    std::function<void(FirstRunSoundMoment)> play;
    // A uniform draw in [0, count).
    std::function<std::size_t(std::size_t count)> randomIndex;
    std::function<double()> now;
    // The installed extension with that manifest id, and the built-in source with that id;
    // none when there is no such one (the record lives until the next change of its host).
    std::function<const InstalledExtension*(const std::string& id)> installedExtension =
        [](const std::string&) -> const InstalledExtension* { return nullptr; };
    std::function<const SourceDescriptor*(const std::string& id)> builtinSource =
        [](const std::string&) -> const SourceDescriptor* { return nullptr; };
    // Where a connected agent's extension goes, shared with the Agents pane so that disconnecting
    // there knows what connecting put in; none places it the same way without remembering.
    AgentExtensionPlacement* agentPlacement = nullptr;
};

}  // namespace nimbril
