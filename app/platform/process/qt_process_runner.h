#pragma once

#include "app/platform/process/process_runner.h"

#include <QObject>

#include <map>

class QProcess;
class QTimer;

namespace nimbril {

// Runs programs with QProcess on the owner's event loop. Each run ends exactly once: when the
// program exits, cannot start, passes its time limit (it is killed), or at cancelAll() and
// destruction, which stop what is still running.
class QtProcessRunner final : public QObject, public ProcessRunner {
    Q_OBJECT
public:
    explicit QtProcessRunner(QObject* parent = nullptr);
    ~QtProcessRunner() override;

    void start(ProcessRequest request, std::function<void(ProcessOutcome)> done) override;
    void cancelAll() override;

private:
    struct Run {
        QTimer* timer = nullptr;
        bool mergeOutput = false;
        std::function<void(ProcessOutcome)> done;
    };
    void end(QProcess* process, ProcessOutcome outcome);

    std::map<QProcess*, Run> m_runs;
};

}  // namespace nimbril
