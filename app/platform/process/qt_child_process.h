#pragma once

#include "app/platform/process/child_process.h"

#include <QObject>

class QProcess;

namespace nimbril {

// Children on the Qt event loop of the thread that owns the launcher, with QProcess. A child
// whose handle was terminated is reaped here: killed if it is still running two seconds after
// SIGTERM, deleted once it exited. Destroying the launcher kills every child still running.
class QtChildProcessLauncher final : public QObject, public ChildProcessLauncher {
    Q_OBJECT
public:
    explicit QtChildProcessLauncher(QObject* parent = nullptr);
    ~QtChildProcessLauncher() override;

    // Starts the child and waits until it runs or failed to (fork and exec only, not its work).
    ChildLaunch launch(const ChildProcessSpec& spec, ChildProcessHandlers handlers) override;

private:
    friend class QtChildProcess;
    void reap(QProcess* process);
};

}  // namespace nimbril
