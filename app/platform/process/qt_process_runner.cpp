#include "app/platform/process/qt_process_runner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace nimbril {

namespace {

// QTimer counts in int milliseconds; a day is far beyond any limit given here.
int timerMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::min(seconds, 86400.0) * 1000);
}

std::string bytes(const QByteArray& data) {
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace

QtProcessRunner::QtProcessRunner(QObject* parent) : QObject(parent) {}

QtProcessRunner::~QtProcessRunner() { cancelAll(); }

void QtProcessRunner::start(ProcessRequest request, std::function<void(ProcessOutcome)> done) {
    auto* process = new QProcess(this);
    process->setProgram(QString::fromStdString(request.program));
    QStringList arguments;
    for (const std::string& argument : request.arguments) arguments << QString::fromStdString(argument);
    process->setArguments(arguments);
    if (!request.workingFolder.empty())
        process->setWorkingDirectory(QString::fromStdString(request.workingFolder.string()));
    if (request.environment) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : *request.environment)
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        process->setProcessEnvironment(environment);
    }
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(request.mergeOutput ? QProcess::MergedChannels : QProcess::SeparateChannels);

    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    m_runs[process] = Run{timer, request.mergeOutput, std::move(done)};

    connect(timer, &QTimer::timeout, this, [this, process] {
        ProcessOutcome outcome;
        outcome.kind = ProcessOutcome::Kind::timedOut;
        end(process, std::move(outcome));
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        ProcessOutcome outcome;
        outcome.kind = ProcessOutcome::Kind::failedToStart;
        outcome.startError = process->errorString().toStdString();
        end(process, std::move(outcome));
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        ProcessOutcome outcome;
        outcome.kind = status == QProcess::NormalExit ? ProcessOutcome::Kind::exited : ProcessOutcome::Kind::crashed;
        outcome.exitCode = exitCode;
        outcome.output = bytes(process->readAllStandardOutput());
        outcome.errorOutput = bytes(process->readAllStandardError());
        end(process, std::move(outcome));
    });
    timer->start(timerMilliseconds(request.timeLimitSeconds));
    process->start();
}

void QtProcessRunner::end(QProcess* process, ProcessOutcome outcome) {
    auto found = m_runs.find(process);
    if (found == m_runs.end()) return;  // already reported
    auto done = std::move(found->second.done);
    m_runs.erase(found);
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
    process->deleteLater();
    if (done) done(std::move(outcome));
}

void QtProcessRunner::cancelAll() {
    std::vector<QProcess*> running;
    for (const auto& [process, run] : m_runs) running.push_back(process);
    for (QProcess* process : running) {
        ProcessOutcome outcome;
        outcome.kind = ProcessOutcome::Kind::cancelled;
        end(process, std::move(outcome));
    }
}

}  // namespace nimbril
