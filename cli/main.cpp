// vesk: runs a command and shows it in Nimbril's notch; also asks questions and serves agents.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ask.h"
#include "cli/config.h"
#include "cli/mcp_main.h"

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
    if (first == "ask") return nimbril::vesk::askMain({args.begin() + 1, args.end()});
    if (first == "mcp") return nimbril::vesk::mcpMain({args.begin() + 1, args.end()});
    std::fprintf(stderr, "vesk: running commands isn't part of this build yet\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int code = dispatch(std::vector<std::string>(argv + 1, argv + argc));
    std::fflush(stdout);
    return code;
}
