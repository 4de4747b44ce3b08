#include "cli/mcp_main.h"

#include "cli/config.h"
#include "cli/mcp_agent_server.h"
#include "cli/mcp_server.h"
#include "cli/stop_signals.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace nimbril::vesk {

int mcpMain(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) {
        if (arguments.front() == "-h" || arguments.front() == "--help") {
            std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
            std::fflush(stdout);
            return 0;
        }
        return usageError("mcp takes no arguments");
    }
    // An agent that hangs up must not kill the server in the middle of taking its cards down.
    std::signal(SIGPIPE, SIG_IGN);
    StopSignals stops;

    char buffer[PATH_MAX];
    const std::string folder = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
    AgentServer tools(realEnvironment(), folder, [] { return std::chrono::system_clock::now(); });
    McpServer server(STDIN_FILENO, STDOUT_FILENO, std::string(kVersion),
                     [&tools](const Context& context, const std::string& agent, const std::string& tool,
                              const OrderedJson& arguments) { return tools.call(context, agent, tool, arguments); });

    const Result<void> stopped = server.serve(stops.descriptor());
    tools.takeDownQuestions();
    server.finishCalls();
    if (!stopped.ok()) {
        std::fprintf(stderr, "vesk mcp: %s\n", stopped.error().message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace nimbril::vesk
