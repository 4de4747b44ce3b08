#include "cli/config.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/base/file_bytes.h"
#include "app/base/local_api.h"
#include "app/base/profile_name.h"
#include "app/base/support_folder.h"
#include "cli/text.h"

namespace nimbril::vesk {

const std::string_view kHelpText =
    "vesk shows a command in Nimbril's notch while it runs, and says when it's done.\n"
    "\n"
    "Usage:\n"
    "  vesk [--name <title>] [--] <command> [args...]\n"
    "  vesk ask <question> [choices...] [--code <cmd>] [--text] [--timeout <seconds>]\n"
    "  vesk mcp\n"
    "\n"
    "Running a command:\n"
    "  The command runs as it would without vesk: the same output, input and exit\n"
    "  code. If it's still running after 2 seconds, the notch shows it with its\n"
    "  latest line of output, then says whether it worked. Stopping it with Ctrl-C\n"
    "  takes it out of the notch.\n"
    "\n"
    "  --name <title>   What the notch calls it. The command line by default.\n"
    "  --               Run what follows, even a command named ask, mcp or help.\n"
    "\n"
    "Asking a question:\n"
    "  Shows a question in the notch, waits for a click and prints the answer.\n"
    "\n"
    "  choices          Up to 4 buttons. Yes and No by default.\n"
    "  --code <cmd>     The command or path the question is about.\n"
    "  --text           Let them type a reply. With no choices, it's the only button.\n"
    "  --timeout <s>    How long to wait, up to 600 seconds. 300 by default.\n"
    "\n"
    "  Exits 0 for the first choice or a typed reply, 1 for another choice,\n"
    "  2 when nobody answered in time, 3 when Nimbril isn't running.\n"
    "\n"
    "    if vesk ask \"Deploy to production?\" --code \"fly deploy\"; then fly deploy; fi\n"
    "\n"
    "MCP server:\n"
    "  vesk mcp lets coding agents ask you questions in the notch, show progress\n"
    "  and say when they're done. For Claude Code:\n"
    "\n"
    "    claude mcp add nimbril -- vesk mcp\n"
    "\n"
    "Options:\n"
    "  -h, --help       Print this help.\n"
    "  --version        Print vesk's version.\n"
    "\n"
    "Environment:\n"
    "  NIMBRIL_PROFILE       Talk to a Nimbril started with --profile <name>.\n"
    "  NIMBRIL_SUPPORT_DIR   Talk to the Nimbril that uses this support folder.\n"
    "  VESK_DEBUG=1          Print why the notch couldn't be reached.\n"
    "\n"
    "Exit codes:\n"
    "  A command's own code (126 when it can't be started, 127 when it isn't found),\n"
    "  ask's 0 to 3 above, and 64 when vesk's own command line is wrong.\n";

namespace {

std::atomic<bool> g_terminalRaw{false};

std::string envValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

Result<std::string> runningExecutable() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return makeError(std::string("can't find the running program: ") + std::strerror(errno));
    path.resize(static_cast<std::size_t>(n));
    return path;
}

Result<std::string> homeFolder() {
    if (auto home = SupportFolder::homeFolder(SupportFolder::processEnvironment)) return home->string();
    return makeError("the home folder isn't known ($HOME is not defined)");
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string lastElement(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Environment realEnvironment() { return Environment{envValue, runningExecutable, homeFolder}; }

std::string profileName(std::string_view raw) { return cleanedProfileName(raw); }

Result<std::string> installedBeside(const Environment& env) {
    auto exe = env.executable();
    if (!exe) return exe.error();
    std::string path = *exe;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    const std::string folder = parentOf(path);
    if (lastElement(folder) != "bin") return makeError("not installed in a support folder");
    const std::string parent = parentOf(folder);
    struct stat info {};
    if (::stat((parent + "/" + std::string(local_api::kEndpointFileName)).c_str(), &info) != 0)
        return makeError("no endpoint file beside the installed copy");
    return parent;
}

Result<std::string> supportDir(const Environment& env) {
    const SupportFolder::EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
        std::string value = env.getenv(name);
        if (value.empty()) return std::nullopt;
        return value;
    };
    if (auto folder = SupportFolder::overrideFolder(lookup)) return folder->string();
    std::filesystem::path home;
    // The home folder matters only when XDG_DATA_HOME does not name the data folder.
    if (!SupportFolder::nonEmptyVariable(lookup, "XDG_DATA_HOME").value_or("").starts_with('/')) {
        auto found = env.home();
        if (!found) return found.error();
        home = *found;
    }
    const std::filesystem::path defaultDir = SupportFolder::defaultFolder(lookup, home);
    if (std::string profile = profileName(env.getenv(SupportFolder::kProfileVariable)); !profile.empty())
        return SupportFolder::profileFolder(defaultDir, profile).string();
    if (auto beside = installedBeside(env)) return *beside;
    return defaultDir.string();
}

Result<Endpoint> readEndpoint(const std::string& folder) {
    const std::string path = folder + "/" + std::string(local_api::kEndpointFileName);
    // The file is a port and a token: anything larger is not the application's.
    constexpr std::size_t kMaxEndpointBytes = 64 * 1024;
    const auto content = readFileBytes(path, kMaxEndpointBytes);
    if (!content.ok()) {
        const char* step = content.error().kind == FileReadError::Kind::cannotOpen ? "open " : "read ";
        return wrapError(notRunningError(), step + path + ": " + content.error().reason());
    }

    Endpoint endpoint;
    try {
        const auto json = nlohmann::json::parse(content.value());
        if (!json.is_object()) throw std::invalid_argument("the endpoint is not a JSON object");
        if (auto port = json.find("port"); port != json.end() && !port->is_null()) {
            if (!port->is_number_integer()) throw std::invalid_argument("\"port\" is not an integer");
            const auto value = port->get<std::int64_t>();
            endpoint.port = value >= 1 && value <= 65535 ? static_cast<int>(value) : 0;
        }
        if (auto token = json.find("token"); token != json.end() && !token->is_null()) {
            if (!token->is_string()) throw std::invalid_argument("\"token\" is not a string");
            endpoint.token = token->get<std::string>();
        }
    } catch (const std::exception& e) {
        return wrapError(notRunningError(), path + ": " + e.what());
    }
    if (endpoint.port == 0 || endpoint.token.empty())
        return wrapError(notRunningError(), path + " has no port or token");
    return endpoint;
}

bool debugEnabled() {
    const char* value = std::getenv("VESK_DEBUG");
    return value && *value && std::strcmp(value, "0") != 0;
}

void debugf(const char* format, ...) {
    if (!debugEnabled()) return;
    va_list args;
    va_start(args, format);
    char stackBuffer[1024];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    std::string text;
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof stackBuffer) {
        text.assign(stackBuffer, static_cast<std::size_t>(n));
    } else if (n >= 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    std::string line = "vesk: " + text + (g_terminalRaw.load() ? "\r\n" : "\n");
    // One write, so lines from several threads do not interleave.
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

void setTerminalRaw(bool raw) { g_terminalRaw.store(raw); }

int usageError(std::string_view message) {
    std::string text = "vesk: " + std::string(message) + "\nSee 'vesk --help'.\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return kUsageExit;
}

}  // namespace nimbril::vesk
