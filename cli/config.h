#pragma once
// The tool's configuration: its environment, help and version texts, debug lines, and how it
// finds the running Nimbril (the support folder and the endpoint file in it).

#include "cli/error.h"

#include <nimbril/version.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril::vesk {

// The version every program of the build says.
inline constexpr std::string_view kVersion = NIMBRIL_VERSION;

extern const std::string_view kHelpText;

// The process facilities configuration is read through, so tests can replace them.
struct Environment {
    std::function<std::string(const std::string&)> getenv;  // empty when unset
    std::function<Result<std::string>()> executable;        // path of the running program
    std::function<Result<std::string>()> home;              // the user's home folder
};

// The real process environment.
Environment realEnvironment();

struct Endpoint {
    int port = 0;
    std::string token;
};

// The application's support folder.
Result<std::string> supportDir(const Environment& env);

// The support folder of the application whose installed copy of the tool is running: the parent
// of the executable's "bin" folder when webhook.json is beside it.
Result<std::string> installedBeside(const Environment& env);

// Profile names are cleaned as the application cleans them: letters, marks, decimal digits,
// "-" and "_", at most 40 characters.
std::string profileName(std::string_view raw);

// Port and token from <folder>/webhook.json; every failure wraps the not-running error.
Result<Endpoint> readEndpoint(const std::string& folder);

// Whether VESK_DEBUG asks for debug lines ("" and "0" do not).
bool debugEnabled();

// "vesk: " + the formatted text + the line end, on standard error, only with VESK_DEBUG.
void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The user's terminal is in raw mode: debug lines then end in "\r\n".
void setTerminalRaw(bool raw);

// A bad command line: "vesk: <message>", "See 'vesk --help'." on standard error; returns 64.
int usageError(std::string_view message);

inline constexpr int kUsageExit = 64;

}  // namespace nimbril::vesk
