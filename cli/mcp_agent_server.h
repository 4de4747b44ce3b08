#pragma once
// The three tools `vesk mcp` serves to agents: ask, progress and notify.

#include "cli/config.h"
#include "cli/context.h"
#include "cli/mcp_tool_result.h"
#include "cli/payload.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace nimbril::vesk {

class AgentServer {
public:
    using Now = std::function<Time()>;

    // `folder` is the server's working folder; the cards name it and the ids depend on it.
    AgentServer(Environment env, std::string folder, Now now);

    // Runs a tool whose arguments have been checked against its schema, defaults filled in.
    // `agent` is the agent's name, the sender of every card.
    ToolResult call(const Context& context, const std::string& agent, const std::string& tool,
                    const OrderedJson& arguments);

    ToolResult ask(const Context& context, const std::string& agent, const OrderedJson& arguments);
    ToolResult progress(const Context& context, const std::string& agent, const OrderedJson& arguments);
    ToolResult notify(const Context& context, const std::string& agent, const OrderedJson& arguments);

    // Removes the question cards still being asked; for when the server stops.
    void takeDownQuestions();

    // The number of questions being asked right now.
    std::size_t askingCount() const;

private:
    struct Task {
        std::string name;
        Time started{};
        std::optional<double> fraction;
        std::string step;
    };

    Payload taskPayload(const std::string& id, const std::string& agent, Time now, const Task& task) const;
    std::string taskId(const std::string& agent, const std::string& task) const;
    Result<void> post(const Context& context, const std::string& agent, const Payload& payload) const;
    Result<void> end(const Context& context, const std::string& id, std::string_view state, int stay) const;
    void setAsking(const std::string& id, bool asking);

    Environment m_env;
    std::string m_folder;
    std::string m_folderName;
    Now m_now;
    mutable std::mutex m_mu;  // guards m_tasks and m_asking
    std::map<std::string, Task> m_tasks;
    std::set<std::string> m_asking;
};

// "Nimbril isn't running", or "Nimbril didn't take it (%v)".
std::string notShownReason(const Error& error);

}  // namespace nimbril::vesk
