#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/settings/support/agent_directories.h"
#include "app/settings/support/line_diff.h"

namespace nimbril {

// What connecting one agent would change, taken when the person presses Connect and shown before
// anything is written: the planned change (or why none could be planned), whether it rewrites an
// existing connection, and the file's line differences at radius 2.
struct AgentConnectReview {
    enum class Purpose { sessions, questions };

    // One file the change writes, as the review shows it.
    struct File {
        std::string path;
        std::optional<std::string> backup;
        std::optional<std::string> runs;
        // False for texts too long to compare line by line: the review says so and lists no
        // lines rather than every one removed and added.
        bool comparedByLine = true;
        std::vector<LineDiff::RenderItem> items;
    };

    Agent agent = Agent::claudeCode;
    Purpose purpose = Purpose::sessions;
    Result<PlannedChange, IntegrationError> result = IntegrationError::other({});
    bool isUpdate = false;
    // The first file's items.
    std::vector<LineDiff::RenderItem> diffItems;
    // Every file connecting writes: the planned change's own, then those beside it.
    std::vector<File> files;

    static AgentConnectReview review(Agent agent, const AgentDirectory& directory);
    static AgentConnectReview questions(Agent agent, const AgentQuestionDirectory& directory);
    // From a plan already made, as the gallery's samples are.
    static AgentConnectReview of(Agent agent, Purpose purpose, Result<PlannedChange, IntegrationError> result,
                                 bool isUpdate);

    // "claudeCode.sessions".
    std::string id() const;
    // "Connect Codex", "Reconnect Codex" or "Let Codex Ask You".
    std::string title() const;
    // "Reconnect" for an update, else "Connect", whatever the purpose.
    std::string confirmLabel() const { return isUpdate ? "Reconnect" : "Connect"; }
    // The orange line under the explanation when planning failed; none for the not-yet-available
    // error, which the explanation says enough about.
    std::optional<std::string> unexpectedErrorMessage() const;
};

std::string_view rawValue(AgentConnectReview::Purpose purpose);
// The fixed sentence of what connecting does, per purpose and agent.
std::string_view connectionExplanation(AgentConnectReview::Purpose purpose, Agent agent);
// The agent's symbol in the rows and the review's header.
std::string_view agentSymbol(Agent agent);

}  // namespace nimbril
