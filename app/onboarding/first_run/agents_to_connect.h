#pragma once

#include "app/onboarding/first_run/first_run.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The agents step of the connect card: a row per agent found on this computer with its state
// and a button that writes its hooks at once, and the link that opens the agents pane for a
// review first. Keeps the last failed connect's message until it is made anew.
class AgentsToConnect {
public:
    enum class Control { connect, reconnect, connected };
    struct Row {
        Agent agent = Agent::claudeCode;
        std::string name;
        std::string symbol;
        std::string line;
        Control control = Control::connect;

        friend bool operator==(const Row&, const Row&) = default;
    };

    // The card's header when no agent was found on this computer, and in place of the rows, how
    // to go on later.
    static constexpr const char* kNoneFound = "No coding agent found";
    static constexpr const char* kNoneFoundHint = "Nimbril looked for Claude Code, Codex and Cursor on this computer.";
    static constexpr const char* kNoneFoundAdvice = "Install one later, then connect it in Settings \u25B8 Agents.";

    explicit AgentsToConnect(FirstRun& firstRun) : m_firstRun(firstRun) {}

    // The row of one agent in the status it has now.
    static Row row(Agent agent, const IntegrationStatus& status);
    std::vector<Row> rows() const;
    const std::optional<std::string>& failure() const { return m_failure; }

    // Writes the agent's hooks; on success places that agent's extension alone, on failure
    // keeps the error's sentence and places nothing.
    void connect(Agent agent);
    // Steps the onboarding away and opens the agents pane, where each change is reviewed.
    void review();

private:
    FirstRun& m_firstRun;
    std::optional<std::string> m_failure;
};

}  // namespace nimbril
