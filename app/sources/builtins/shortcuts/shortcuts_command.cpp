#include "app/sources/builtins/shortcuts/shortcuts_command.h"

#include <algorithm>
#include <memory>

#include "app/base/utf8.h"
#include "app/sources/builtins/shortcuts/shortcuts_output.h"

namespace nimbril {

ShortcutsCommand::ShortcutsCommand(ChildProcessLauncher& launcher, Scheduler& scheduler,
                                   std::filesystem::path executable, std::map<std::string, std::string> environment,
                                   ShortcutsLimits limits)
    : m_launcher(launcher),
      m_scheduler(scheduler),
      m_executable(std::move(executable)),
      m_environment(std::move(environment)),
      m_limits(limits) {}

std::vector<std::string> ShortcutsCommand::listArguments(const std::optional<std::string>& folder) {
    std::vector<std::string> arguments{"list", "--show-identifiers"};
    if (folder && !folder->empty()) {
        arguments.push_back("--folder-name");
        arguments.push_back(*folder);
    }
    return arguments;
}

std::vector<std::string> ShortcutsCommand::runArguments(const ShortcutInfo& shortcut) {
    return {"run", shortcut.identifier.value_or(shortcut.name)};
}

std::string ShortcutsCommand::timeLimitMessage(double limitSeconds) {
    const auto minutes = static_cast<long long>(std::clamp(limitSeconds, 0.0, 1e9) / 60);
    if (minutes < 1) return "Shortcuts didn’t answer. Try again.";
    return "Stopped after " + std::to_string(minutes) + " minutes.";
}

void ShortcutsCommand::list(const std::optional<std::string>& folder, Listed done) {
    execute(listArguments(folder), true, m_limits.list,
            [done = std::move(done)](Result<Finished, ShortcutsFailure> ended) {
                if (!ended.ok()) return done(ended.error());
                if (ended->status != 0)
                    return done(ShortcutsFailure{ShortcutsOutput::errorMessage(ended->errorOutput)});
                done(ShortcutsOutput::parseList(ended->output));
            });
}

void ShortcutsCommand::run(const ShortcutInfo& shortcut, Ran done) {
    execute(runArguments(shortcut), false, m_limits.run,
            [done = std::move(done)](Result<Finished, ShortcutsFailure> ended) {
                if (!ended.ok()) return done(ended.error());
                if (ended->status != 0)
                    return done(ShortcutsFailure{ShortcutsOutput::errorMessage(ended->errorOutput)});
                done(Result<void, ShortcutsFailure>());
            });
}

void ShortcutsCommand::execute(std::vector<std::string> arguments, bool captureOutput, double limit, Done done) {
    // Owns itself through the child's handlers until the child has ended.
    struct Call {
        std::unique_ptr<ChildProcess> child;
        std::optional<ScheduledTask> deadline;
        std::string output;
        std::string errorOutput;
        bool fired = false;
        Done done;
    };
    auto call = std::make_shared<Call>();
    call->done = std::move(done);

    ChildProcessRequest request;
    request.program = m_executable;
    request.arguments = std::move(arguments);
    request.environment = m_environment;
    request.input = ChildProcessRequest::Input::nullDevice;

    ChildProcessHandlers handlers;
    if (captureOutput) handlers.standardOutput = [call](std::string_view line) { call->output.append(line); };
    // Only the first line is ever shown: a chatty run must not pile up its whole error output.
    handlers.standardError = [call](std::string_view line) {
        ShortcutsOutput::keepErrorOutput(call->errorOutput, line);
    };
    handlers.exited = [call, limit](int status) {
        const auto keep = call;  // the handlers go with the child
        keep->deadline.reset();
        auto child = std::move(keep->child);
        auto finish = std::move(keep->done);
        if (keep->fired) return finish(ShortcutsFailure{timeLimitMessage(limit)});
        finish(Finished{status, withInvalidUtf8Replaced(keep->output), withInvalidUtf8Replaced(keep->errorOutput)});
    };
    ChildLaunch launched = m_launcher.launch(request, std::move(handlers));
    if (!launched.child) {
        auto finish = std::move(call->done);
        const std::string failure = launched.failure.empty() ? "Shortcuts couldn’t start." : launched.failure;
        return finish(ShortcutsFailure{failure});
    }
    call->child = std::move(launched.child);
    call->deadline.emplace(m_scheduler);
    call->deadline->schedule(limit, [weak = std::weak_ptr<Call>(call)] {
        const auto alive = weak.lock();
        if (!alive || !alive->child || !alive->child->isRunning()) return;
        alive->fired = true;
        alive->child->requestTermination();
    });
}

}  // namespace nimbril
