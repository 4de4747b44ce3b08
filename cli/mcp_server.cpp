#include "cli/mcp_server.h"

#include "app/base/write_all.h"

#include "cli/config.h"
#include "cli/mcp_agent_name.h"
#include "cli/mcp_schema.h"
#include "cli/mcp_tools.h"
#include "cli/process.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace nimbril::vesk {
namespace {

// A line longer than this is refused rather than buffered without end.
constexpr std::size_t kMaxLineBytes = 4 * 1024 * 1024;
constexpr std::size_t kReadChunk = 65536;

constexpr const char* kLatestProtocol = "2025-11-25";
constexpr const char* kKnownProtocols[] = {"2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};

std::string stringAt(const OrderedJson& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

McpServer::McpServer(int input, int output, std::string version, CallTool callTool)
    : m_input(input),
      m_output(output),
      m_version(std::move(version)),
      m_callTool(std::move(callTool)),
      m_agent(kUnnamedAgent) {}

McpServer::~McpServer() { finishCalls(); }

std::string McpServer::agent() const {
    std::lock_guard lock(m_agentMu);
    return m_agent;
}

Result<void> McpServer::serve(int stopDescriptor) {
    std::string pending;
    bool skipping = false;  // inside an over-long line, until its end
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        pollfd fds[2] = {{m_input, POLLIN, 0}, {stopDescriptor, POLLIN, 0}};
        const int ready = ::poll(fds, stopDescriptor >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return makeError(std::string("waiting for input failed: ") + std::strerror(errno));
        }
        if (stopDescriptor >= 0 && fds[1].revents != 0) return {};
        if (fds[0].revents == 0) continue;
        const ssize_t count = ::read(m_input, chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return makeError(std::string("reading standard input failed: ") + std::strerror(errno));
        }
        if (count == 0) {
            // A last message without its line end still counts.
            if (!skipping && !pending.empty()) handleLine(pending);
            return {};
        }
        std::string_view data(chunk.data(), static_cast<std::size_t>(count));
        while (!data.empty()) {
            const std::size_t newline = data.find('\n');
            const std::string_view piece = data.substr(0, newline);
            if (!skipping) pending.append(piece);
            if (!skipping && pending.size() > kMaxLineBytes) {
                writeLine(rpcErrorLine(nullptr, rpc::kParseError, "Parse error: the message is too long"));
                pending.clear();
                skipping = true;
            }
            if (newline == std::string_view::npos) break;
            if (!skipping) handleLine(pending);
            pending.clear();
            skipping = false;
            data.remove_prefix(newline + 1);
        }
        reapFinishedCalls();
    }
}

void McpServer::handleLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;
    const RpcMessage message = parseRpcLine(line);
    switch (message.kind) {
        case RpcMessage::Kind::Request:
            handleRequest(message);
            break;
        case RpcMessage::Kind::Notification:
            handleNotification(message);
            break;
        case RpcMessage::Kind::Response:
            break;  // we send no requests, so there is nothing to match
        case RpcMessage::Kind::Invalid:
            writeLine(rpcErrorLine(message.id, message.errorCode, message.errorMessage));
            break;
    }
}

void McpServer::handleRequest(const RpcMessage& message) {
    if (message.method == "initialize") {
        initialize(message);
    } else if (message.method == "ping") {
        writeLine(rpcResultLine(message.id, OrderedJson::object()));
    } else if (!m_initialized.load()) {
        writeLine(rpcErrorLine(message.id, rpc::kInvalidRequest, "Invalid Request: the session isn't initialized"));
    } else if (message.method == "tools/list") {
        writeLine(rpcResultLine(message.id, toolsListResult()));
    } else if (message.method == "tools/call") {
        callTool(message);
    } else {
        writeLine(rpcErrorLine(message.id, rpc::kMethodNotFound, "Method not found: " + message.method));
    }
}

void McpServer::handleNotification(const RpcMessage& message) {
    if (message.method != "notifications/cancelled") return;
    const auto requestId = message.params.is_object() ? message.params.find("requestId") : message.params.end();
    if (!message.params.is_object() || requestId == message.params.end()) return;
    std::lock_guard lock(m_callsMu);
    for (const auto& call : m_calls) {
        if (!call->done.load() && call->id == *requestId) {
            debugf("mcp: request %s cancelled", requestId->dump().c_str());
            call->cancelled->store(true);
        }
    }
}

void McpServer::initialize(const RpcMessage& message) {
    if (m_initialized.load()) {
        writeLine(
            rpcErrorLine(message.id, rpc::kInvalidRequest, "Invalid Request: the session is initialized already"));
        return;
    }
    const auto requested = message.params.is_object() ? message.params.find("protocolVersion") : message.params.end();
    if (!message.params.is_object() || requested == message.params.end() || !requested->is_string()) {
        writeLine(
            rpcErrorLine(message.id, rpc::kInvalidParams, "Invalid params: \"protocolVersion\" must be a string"));
        return;
    }
    // Answer in the client's version when we know it, else in our latest; the client decides.
    std::string version = kLatestProtocol;
    for (const char* known : kKnownProtocols) {
        if (*requested == known) version = known;
    }
    const auto client = message.params.find("clientInfo");
    if (client != message.params.end() && client->is_object()) {
        std::lock_guard lock(m_agentMu);
        m_agent = nameOfClient(stringAt(*client, "name"), stringAt(*client, "title"));
    }
    OrderedJson result = {
        {"protocolVersion", version},
        {"capabilities", {{"tools", {{"listChanged", false}}}}},
        {"serverInfo", {{"name", kMcpServerName}, {"title", kMcpServerTitle}, {"version", m_version}}},
        {"instructions", kMcpInstructions},
    };
    m_initialized.store(true);
    writeLine(rpcResultLine(message.id, std::move(result)));
}

void McpServer::callTool(const RpcMessage& message) {
    const std::string name = stringAt(message.params, "name");
    const ToolDeclaration* tool = name.empty() ? nullptr : findAgentTool(name);
    if (tool == nullptr) {
        writeLine(
            rpcErrorLine(message.id, rpc::kInvalidParams,
                         name.empty() ? "Invalid params: \"name\" must be a tool's name" : "Unknown tool: " + name));
        return;
    }
    OrderedJson arguments = OrderedJson::object();
    if (const auto given = message.params.find("arguments"); given != message.params.end() && !given->is_null()) {
        arguments = *given;
    }
    if (auto problem = checkAgainstSchema(tool->inputSchema, arguments)) {
        const ToolResult refused = ToolResult::failure("Invalid arguments for " + name + ": " + *problem + ".");
        writeLine(rpcResultLine(message.id, refused.toJson()));
        return;
    }
    startCall(message.id, name, std::move(arguments));
}

void McpServer::startCall(OrderedJson id, std::string tool, OrderedJson arguments) {
    auto call = std::make_unique<Call>();
    call->id = id;
    Call* running = call.get();
    const Context context = Context().withCancel(call->cancelled);
    const std::string agentName = agent();
    std::lock_guard lock(m_callsMu);
    call->thread =
        std::thread([this, running, context, agentName, tool = std::move(tool), arguments = std::move(arguments)] {
            const ToolResult result = m_callTool(context, agentName, tool, arguments);
            // A cancelled request gets no answer: the client has stopped waiting for it.
            if (!running->cancelled->load()) writeLine(rpcResultLine(running->id, result.toJson()));
            running->done.store(true);
        });
    m_calls.push_back(std::move(call));
}

void McpServer::reapFinishedCalls() {
    std::list<std::unique_ptr<Call>> finished;
    {
        std::lock_guard lock(m_callsMu);
        for (auto it = m_calls.begin(); it != m_calls.end();) {
            if ((*it)->done.load()) {
                finished.push_back(std::move(*it));
                it = m_calls.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& call : finished) call->thread.join();
}

void McpServer::finishCalls() {
    std::list<std::unique_ptr<Call>> calls;
    {
        std::lock_guard lock(m_callsMu);
        for (const auto& call : m_calls) call->cancelled->store(true);
        calls.swap(m_calls);
    }
    for (const auto& call : calls) {
        if (call->thread.joinable()) call->thread.join();
    }
}

void McpServer::writeLine(const std::string& line) {
    std::string framed = line;
    framed += '\n';
    std::lock_guard lock(m_writeMu);
    if (!writeAll(m_output, framed)) {
        // The agent is gone; the end of its input will stop the server.
        debugf("mcp: writing to standard output failed: %s", std::strerror(errno));
    }
}

}  // namespace nimbril::vesk
