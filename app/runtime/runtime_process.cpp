#include "app/runtime/runtime_process.h"

#include "app/platform/log.h"
#include "app/runtime/runtime_requests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {
constexpr std::string_view kCategory = "app.nimbril.mac.runtime";
}

RuntimeProcess::RuntimeProcess(RuntimeConfiguration configuration, ChildProcessLauncher& launcher, Scheduler& scheduler,
                               Environment applicationEnvironment)
    : m_configuration(std::move(configuration)),
      m_launcher(launcher),
      m_scheduler(scheduler),
      m_applicationEnvironment(std::move(applicationEnvironment)),
      m_restartTask(scheduler),
      m_drainTask(scheduler) {}

RuntimeProcess::~RuntimeProcess() {
    *m_alive = false;
    for (const auto& [id, pending] : m_pending) m_scheduler.cancel(pending.timeout);
    // No child outlives its owner: dropping the handle ends it.
    m_child.reset();
}

double RuntimeProcess::restartDelay(int attempt) { return std::min(std::ldexp(1.0, std::clamp(attempt, 0, 6)), 30.0); }

void RuntimeProcess::start() {
    if (m_isStarted) return;
    m_isStarted = true;
    spawnAndInitialize();
}

void RuntimeProcess::stop(std::function<void()> done) {
    if (done) m_stopWaiters.push_back(std::move(done));
    if (m_eventsFinished) {
        finishStop();
        return;
    }
    if (m_isShuttingDown) return;  // a stop is under way; its end answers every caller
    m_isShuttingDown = true;
    m_restartTask.cancel();
    if (!childRunning()) {
        finishStop();
        return;
    }
    // Whatever the answer, or none within the time-out, the child is ended after it.
    const RuntimeMessages::ShutdownParams shutdown;
    sendRequest(shutdown.kMethod, nlohmann::json::object(), shutdown.timeoutSeconds(),
                [this](const RuntimeResult&) { finishStop(); });
}

void RuntimeProcess::finishStop() {
    terminateProcess();
    m_eventsFinished = true;
    auto waiters = std::move(m_stopWaiters);
    m_stopWaiters.clear();
    for (auto& waiter : waiters) deliver(std::move(waiter));
}

bool RuntimeProcess::childRunning() const { return m_child && m_child->isRunning(); }

void RuntimeProcess::spawnAndInitialize() {
    if (m_isShuttingDown) return;
    const auto spawned = spawn();
    if (!spawned.ok()) {
        failStart(spawned.error());
        return;
    }
    if (!childRunning()) {
        failStart(RuntimeProcessError::notRunning());
        return;
    }
    const std::uint64_t generation = *spawned;
    const RuntimeMessages::InitializeParams params{m_configuration.dataDir.string(), m_configuration.locale,
                                                   m_configuration.timeZone};
    auto encoded = params.json().toJson();
    if (!encoded) {
        failStart(RuntimeProcessError::encodingFailed());
        return;
    }
    sendRequest(params.kMethod, *encoded, params.timeoutSeconds(), [this, generation](const RuntimeResult& result) {
        // The child of this start already ended another way: its exit was reported as the
        // crash (or stop() ended it), so this start has nothing more to report.
        if (generation != m_childGeneration) return;
        if (!result) {
            failStart(result.error());
            return;
        }
        auto answer = RuntimeMessages::InitializeResult::read(*result);
        if (!answer) {
            failStart(RuntimeProcessError::undecodable(answer.error().message));
            return;
        }
        m_restartAttempt = 0;
        emitEvent(RuntimeReady{answer->runtimeVersion, answer->nodeVersion});
    });
}

Result<std::uint64_t, RuntimeProcessError> RuntimeProcess::spawn() {
    ChildProcessRequest request;
    request.program = m_configuration.nodePath;
    request.arguments = {m_configuration.scriptPath.string()};
    request.environment = runtimeChildEnvironment(
        m_applicationEnvironment, m_configuration.nodePath.parent_path().string(), m_configuration.extraEnvironment);

    const std::uint64_t generation = ++m_lastGeneration;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [this, generation](std::string_view chunk) {
        if (generation == m_childGeneration) appendStdout(chunk, generation);
    };
    handlers.standardError = [this, generation](std::string_view chunk) {
        if (generation == m_childGeneration) appendStderr(chunk, generation);
    };
    handlers.writeFailed = [](const std::string& reason) {
        logError(kCategory, "Failed writing to runtime stdin: " + reason);
    };
    handlers.exited = [this, generation](int status) {
        if (generation == m_childGeneration) handleTermination(status);
    };

    // A partial line of an earlier child never joins the first line of this one.
    m_stdoutBuffer.clear();
    m_stderrBuffer.clear();
    ChildLaunch launched = m_launcher.launch(request, std::move(handlers));
    if (!launched.child) return RuntimeProcessError::launchFailed(launched.failure);
    m_child = std::move(launched.child);
    m_childGeneration = generation;
    return generation;
}

void RuntimeProcess::failStart(const RuntimeProcessError& error) {
    failPendingRequests(error);
    terminateProcess();
    emitEvent(RuntimeCrashed{error});
    scheduleRestart();
}

void RuntimeProcess::handleTermination(int status) {
    if (!m_child) return;
    m_child.reset();
    m_childGeneration = 0;
    const RuntimeProcessError error = RuntimeProcessError::terminated(status);
    failPendingRequests(error);
    if (m_isShuttingDown) return;
    emitEvent(RuntimeCrashed{error});
    scheduleRestart();
}

void RuntimeProcess::terminateProcess() {
    m_childGeneration = 0;
    if (!m_child) return;
    m_child->terminate();
    m_child.reset();
}

void RuntimeProcess::scheduleRestart() {
    if (m_isShuttingDown) return;
    if (m_restartAttempt < 1000) ++m_restartAttempt;
    m_restartTask.schedule(restartDelay(m_restartAttempt), [this] {
        if (!m_isShuttingDown) spawnAndInitialize();
    });
}

void RuntimeProcess::emitEvent(RuntimeEvent event) {
    // The events ended with stop(); a request dropped here is never answered.
    if (m_eventsFinished) return;
    deliver([this, event = std::move(event)] {
        auto handler = m_eventHandler;  // the handler may replace itself
        if (handler) handler(event);
    });
}

void RuntimeProcess::deliver(std::function<void()> delivery) {
    m_deliveries.push_back(std::move(delivery));
    if (!m_drainTask.isScheduled()) m_drainTask.schedule(0, [this] { drainDeliveries(); });
}

void RuntimeProcess::drainDeliveries() {
    const std::shared_ptr<bool> alive = m_alive;
    while (!m_deliveries.empty()) {
        auto next = std::move(m_deliveries.front());
        m_deliveries.pop_front();
        next();
        if (!*alive) return;  // the owner dropped the runtime from inside a delivery
    }
}

}  // namespace nimbril
