#pragma once

#include "app/platform/process/child_process.h"
#include "app/platform/scheduler.h"
#include "app/runtime/child_environment.h"
#include "app/runtime/line_buffer.h"
#include "app/runtime/runtime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What the runtime child is started with; fixed for the life of a RuntimeProcess.
struct RuntimeConfiguration {
    std::filesystem::path nodePath;
    std::filesystem::path scriptPath;  // the child's only argument
    std::filesystem::path dataDir;     // handed to the runtime in "initialize"
    std::string locale;
    std::string timeZone;
    Environment extraEnvironment;  // set on top of the application's environment
};

// Owns the one Node.js child that runs every extension: starts it as `<node> <script>`, speaks
// JSON-RPC 2.0 with it one compact object per line, keeps the requests awaiting an answer with
// a time-out each, turns what the child says into events, restarts it with a growing delay
// when it dies, and shuts it down on request. Plain C++ on the owner's thread: the child's
// reports come through the launcher, time-outs and delays through the scheduler.
class RuntimeProcess final : public Runtime {
public:
    // Lines longer than this are dropped: a runaway child must not exhaust memory.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

    RuntimeProcess(RuntimeConfiguration configuration, ChildProcessLauncher& launcher, Scheduler& scheduler,
                   Environment applicationEnvironment);
    ~RuntimeProcess() override;
    RuntimeProcess(const RuntimeProcess&) = delete;
    RuntimeProcess& operator=(const RuntimeProcess&) = delete;

    void setEventHandler(EventHandler handler) override { m_eventHandler = std::move(handler); }
    void start() override;
    void stop(std::function<void()> done) override;
    void request(std::string method, JSONValue params, double timeoutSeconds, Completion done) override;
    void respond(const RuntimeRequestOrigin& to, const JSONValue& result) override;
    void respondError(const RuntimeRequestOrigin& to, std::int64_t code, const std::string& message) override;

    // The wait before restart number `attempt` (1, 2, ...): 2, 4, 8, 16, 30, 30, ... seconds.
    static double restartDelay(int attempt);

private:
    using Resume = std::function<void(const RuntimeResult&)>;
    struct Pending {
        Resume resume;
        Scheduler::TaskId timeout = Scheduler::kNoTask;
    };

    // Lifecycle.
    void spawnAndInitialize();
    // Starts a child; its generation number, or why it could not start.
    Result<std::uint64_t, RuntimeProcessError> spawn();
    void failStart(const RuntimeProcessError& error);
    void handleTermination(int status);
    void terminateProcess();
    void scheduleRestart();
    void finishStop();
    bool childRunning() const;

    // Requests and answers.
    void sendRequest(std::string_view method, const nlohmann::json& params, double timeoutSeconds, Resume resume);
    void writeLine(const nlohmann::json& message);
    void timeoutIfPending(std::int64_t id);
    void completeRequest(std::int64_t id, const JSONValue& answer);
    void failPendingRequests(const RuntimeProcessError& error);

    // Reading the child.
    void appendStdout(std::string_view chunk, std::uint64_t generation);
    void appendStderr(std::string_view chunk, std::uint64_t generation);
    void handleLine(std::string_view line, std::uint64_t generation);

    // Everything for the owner goes through one queue, emptied from the scheduler.
    void emitEvent(RuntimeEvent event);
    void deliver(std::function<void()> delivery);
    void drainDeliveries();

    RuntimeConfiguration m_configuration;
    ChildProcessLauncher& m_launcher;
    Scheduler& m_scheduler;
    Environment m_applicationEnvironment;
    EventHandler m_eventHandler;

    std::unique_ptr<ChildProcess> m_child;
    // Each spawn gets a number; reports of a child that is no longer current are ignored.
    std::uint64_t m_childGeneration = 0;
    std::uint64_t m_lastGeneration = 0;
    LineBuffer m_stdoutBuffer{kMaxLineBytes};
    LineBuffer m_stderrBuffer{kMaxLineBytes};

    std::int64_t m_nextRequestID = 1;
    std::map<std::int64_t, Pending> m_pending;
    int m_restartAttempt = 0;
    bool m_isStarted = false;
    bool m_isShuttingDown = false;
    bool m_eventsFinished = false;
    std::vector<std::function<void()>> m_stopWaiters;

    ScheduledTask m_restartTask;
    ScheduledTask m_drainTask;
    std::deque<std::function<void()>> m_deliveries;
    // Cleared when the runtime goes, so a drain that outlives it stops at once.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
