// vesk: runs a command and shows it in Nimbril's notch; also asks questions and serves agents.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ask.h"
#include "cli/config.h"
#include "cli/leader.h"
#include "cli/mcp_main.h"
#include "cli/run.h"

namespace {

using nimbril::vesk::kHelpText;
using nimbril::vesk::kVersion;

int dispatch(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fwrite(kHelpText.data(), 1, kHelpText.size(), stderr);
        return nimbril::vesk::kUsageExit;
    }
    const std::string_view first = args.front();
    if (first == "-h" || first == "help" || first == "--help") {
        std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("vesk %.*s\n", static_cast<int>(kVersion.size()), kVersion.data());
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (first == "ask") return nimbril::vesk::askMain(rest);
    if (first == "mcp") return nimbril::vesk::mcpMain(rest);
    if (first == "--vesk-session-leader") return nimbril::vesk::leadSession(rest);
    return nimbril::vesk::runMain(args);
}

}  // namespace

int main(int argc, char** argv) {
    const int code = dispatch(std::vector<std::string>(argv + 1, argv + argc));
    std::fflush(stdout);
    return code;
}
