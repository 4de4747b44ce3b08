#pragma once

#include "app/platform/process/child_process.h"

#include <memory>
#include <thread>
#include <vector>

class QObject;

namespace nimbril {

class ChildWatch;

// Children on Linux: started with fork and execve (see spawnChild), each watched by a worker
// thread that reads its output into lines, writes its input and waits for its end through a
// pidfd; what it reports is posted to the event loop of the thread that made the launcher, which
// must also be the thread that launches. Making a launcher ignores SIGPIPE process-wide, so a
// write to a child that closed its input is a lost write, never the application's death.
// Destroying the launcher kills every child still running and waits for its worker.
class LinuxChildProcessLauncher final : public ChildProcessLauncher {
public:
    LinuxChildProcessLauncher();
    ~LinuxChildProcessLauncher() override;
    LinuxChildProcessLauncher(const LinuxChildProcessLauncher&) = delete;
    LinuxChildProcessLauncher& operator=(const LinuxChildProcessLauncher&) = delete;

    ChildLaunch launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) override;

private:
    struct Worker {
        std::shared_ptr<ChildWatch> watch;
        std::thread thread;
    };
    // Joins the workers whose children were reaped.
    void joinFinished();

    std::unique_ptr<QObject> m_context;  // reports are posted to it
    std::vector<Worker> m_workers;
};

}  // namespace nimbril
