#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/wired.h"
#include "app/platform/process/child_process.h"
#include "app/platform/scheduler.h"
#include "app/sources/builtins/nowplaying/now_playing_track.h"

namespace nimbril {

// Runs the now-playing helper program, turns its output lines into events, restarts it after
// 2, 4, 8, 16 and 32 seconds when it dies, and gives up for good when it cannot work: when it says
// so, when it exits with 3, when it dies before ever reporting, or at the sixth exit in a row
// without a report in between.
//
// Main thread only; everything it reports comes from the launcher's and scheduler's callbacks.
class NowPlayingHelper {
public:
    static constexpr const char* kProgramName = "nimbril-nowplaying";
    static constexpr int kMaxRestarts = 5;
    static constexpr const char* kLogCategory = "app.nimbril.mac.nowplaying";

    struct Setup {
        ChildProcessLauncher& launcher;
        Scheduler& scheduler;
        std::filesystem::path program;
        // The folder the helper writes covers to; made before each start.
        std::filesystem::path artworkDirectory;
        // The session bus the helper is to follow; none leaves it without one.
        std::optional<std::string> sessionBus;
        // Whether a path is a program this process may run; the file system's answer by default.
        std::function<bool(const std::filesystem::path&)> isExecutable;
    };

    explicit NowPlayingHelper(Setup setup);
    ~NowPlayingHelper();
    NowPlayingHelper(const NowPlayingHelper&) = delete;
    NowPlayingHelper& operator=(const NowPlayingHelper&) = delete;

    // Track and stopped events, in the order of the lines.
    Wired<void(const NowPlayingEvent&)> onEvent{"NowPlayingHelper::onEvent"};
    // The helper cannot or will no longer report, and why.
    Wired<void(const std::string& reason)> onUnavailable{"NowPlayingHelper::onUnavailable"};

    void start();
    // Stops for good, until the next start(): no process, no pending restart.
    void stop();

    bool isRunning() const { return m_process != nullptr; }
    bool isRestartPending() const { return m_restart.isScheduled(); }

    // The environment the helper runs with: a fixed PATH and LANG, and the session bus.
    static std::map<std::string, std::string> environment(const std::optional<std::string>& sessionBus);
    static std::string missingReason();
    static std::string exitReason(int status);

private:
    void spawn();
    void append(std::uint64_t generation, std::string_view bytes);
    void handleExit(std::uint64_t generation, int status);
    void unavailable(const std::string& reason);

    Setup m_setup;
    std::unique_ptr<ChildProcess> m_process;
    // Tells this run's process apart from earlier ones whose reports may still be under way.
    std::uint64_t m_generation = 0;
    std::string m_buffer;
    bool m_deliveredAnything = false;
    int m_restarts = 0;
    ScheduledTask m_restart;
    bool m_isStopped = true;
    std::shared_ptr<NowPlayingHelper*> m_self;
};

}  // namespace nimbril
