#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/platform/process/child_process.h"
#include "app/platform/scheduler.h"
#include "app/sources/builtins/shortcuts/shortcut_info.h"

namespace nimbril {

// Why listing or running shortcuts failed: a complete sentence for the card.
struct ShortcutsFailure {
    std::string message;

    const std::string& description() const { return message; }
    friend bool operator==(const ShortcutsFailure&, const ShortcutsFailure&) = default;
};

// How long a listing and a run may take before they are stopped.
struct ShortcutsLimits {
    double list = 15;
    double run = 600;
};

// Lists and runs shortcuts through the shortcuts command, a fresh child each call (an argument
// vector, never a shell; standard input the null device). A call that passes its time limit is
// asked to end and fails by time, whatever its exit. A call outlives the object that made it; its
// answer then still arrives, so whoever waits must hold itself weakly.
//
// Main thread only; answers arrive on it, from inside the call only when the command could not start.
class ShortcutsCommand {
public:
    using Listed = std::function<void(Result<std::vector<ShortcutInfo>, ShortcutsFailure>)>;
    using Ran = std::function<void(Result<void, ShortcutsFailure>)>;

    ShortcutsCommand(ChildProcessLauncher& launcher, Scheduler& scheduler, std::filesystem::path executable,
                     std::map<std::string, std::string> environment, ShortcutsLimits limits = {});

    // Of the folder when one is given and not empty, else of all.
    void list(const std::optional<std::string>& folder, Listed done);
    // By its identifier, else by its name.
    void run(const ShortcutInfo& shortcut, Ran done);

    static std::vector<std::string> listArguments(const std::optional<std::string>& folder);
    static std::vector<std::string> runArguments(const ShortcutInfo& shortcut);
    // What a call that passed its limit reports: "Shortcuts didn’t answer. Try again." under a
    // minute, else "Stopped after N minutes.".
    static std::string timeLimitMessage(double limitSeconds);

private:
    struct Finished {
        int status = 0;
        std::string output;
        std::string errorOutput;
    };
    using Done = std::function<void(Result<Finished, ShortcutsFailure>)>;

    void execute(std::vector<std::string> arguments, bool captureOutput, double limit, Done done);

    ChildProcessLauncher& m_launcher;
    Scheduler& m_scheduler;
    std::filesystem::path m_executable;
    std::map<std::string, std::string> m_environment;
    ShortcutsLimits m_limits;
};

}  // namespace nimbril
