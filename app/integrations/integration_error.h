#pragma once

#include "app/integrations/agent.h"

#include <string>
#include <utility>

#include "app/base/result.h"

namespace nimbril {

// The error of every agent-integration operation. `other` carries an error passed on from
// the file system, the JSON reader or the tool installer, with that error's own description.
struct IntegrationError {
    enum class Kind {
        agentNotInstalled,
        notYetAvailable,
        malformedConfig,
        configChangedSincePreview,
        cliNotFound,
        cliFailed,
        helperScriptMissing,
        other,
    };
    Kind kind = Kind::other;
    Agent agent = Agent::claudeCode;  // for the agent cases
    std::string text;                 // the path, the command's message or the passed-on description

    static IntegrationError agentNotInstalled(Agent agent) { return {Kind::agentNotInstalled, agent, {}}; }
    static IntegrationError notYetAvailable(Agent agent) { return {Kind::notYetAvailable, agent, {}}; }
    static IntegrationError malformedConfig(std::string path) { return {Kind::malformedConfig, {}, std::move(path)}; }
    static IntegrationError configChangedSincePreview(std::string path) {
        return {Kind::configChangedSincePreview, {}, std::move(path)};
    }
    static IntegrationError cliNotFound(Agent agent) { return {Kind::cliNotFound, agent, {}}; }
    static IntegrationError cliFailed(std::string message) { return {Kind::cliFailed, {}, std::move(message)}; }
    static IntegrationError helperScriptMissing() { return {Kind::helperScriptMissing, {}, {}}; }
    static IntegrationError other(std::string description) { return {Kind::other, {}, std::move(description)}; }

    // The sentence shown to the person.
    std::string description() const;

    friend bool operator==(const IntegrationError&, const IntegrationError&) = default;
};

// A value (nothing for `void`) or the error that prevented it.
template <class T>
using IntegrationResult = Result<T, IntegrationError>;

}  // namespace nimbril
