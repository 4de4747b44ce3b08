#pragma once
// The MCP protocol over a pair of descriptors: newline-delimited JSON-RPC 2.0, initialisation,
// tools/list, tools/call with the arguments checked against the tool's schema, ping and
// cancellation. Each tool call runs on a thread of its own, so a question that waits for minutes
// holds up nothing else.

#include "cli/context.h"
#include "cli/error.h"
#include "cli/mcp_jsonrpc.h"
#include "cli/mcp_tool_result.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nimbril::vesk {

class McpServer {
public:
    // Runs one checked tool call for the agent with this name.
    using CallTool = std::function<ToolResult(const Context& context, const std::string& agent, const std::string& tool,
                                              const OrderedJson& arguments)>;

    McpServer(int input, int output, std::string version, CallTool callTool);
    ~McpServer();
    McpServer(const McpServer&) = delete;
    McpServer& operator=(const McpServer&) = delete;

    // Serves until the input ends or `stopDescriptor` (may be -1) becomes readable: nothing then;
    // the error when reading the input fails.
    Result<void> serve(int stopDescriptor);

    // Cancels the calls that are still running and waits until they have ended.
    void finishCalls();

    // The agent's name from initialize ("Agent" before, or without client information).
    std::string agent() const;

private:
    struct Call {
        OrderedJson id;
        std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
        std::atomic<bool> done{false};
        std::thread thread;
    };

    void handleLine(std::string_view line);
    void handleRequest(const RpcMessage& message);
    void handleNotification(const RpcMessage& message);
    void initialize(const RpcMessage& message);
    void callTool(const RpcMessage& message);
    void startCall(OrderedJson id, std::string tool, OrderedJson arguments);
    void reapFinishedCalls();
    void writeLine(const std::string& line);

    int m_input;
    int m_output;
    std::string m_version;
    CallTool m_callTool;
    std::atomic<bool> m_initialized{false};
    mutable std::mutex m_agentMu;
    std::string m_agent;
    std::mutex m_writeMu;
    std::mutex m_callsMu;
    std::list<std::unique_ptr<Call>> m_calls;
};

}  // namespace nimbril::vesk
