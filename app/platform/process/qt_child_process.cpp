#include "app/platform/process/qt_child_process.h"

#include "app/platform/process/child_setup.h"

#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

namespace nimbril {
namespace {

// What the signal connections of one child share with its handle. The connections keep it
// alive while a handler runs, so a handler may drop the handle.
struct Link {
    ChildProcessHandlers handlers;
    bool attached = true;
};

std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Reads what is waiting on one channel and hands it on; false once nothing more may be reported.
bool forward(QProcess* process, QProcess::ProcessChannel channel, const std::shared_ptr<Link>& link) {
    if (!link->attached) return false;
    const QByteArray chunk =
        channel == QProcess::StandardOutput ? process->readAllStandardOutput() : process->readAllStandardError();
    if (chunk.isEmpty()) return true;
    auto handler = channel == QProcess::StandardOutput ? link->handlers.standardOutput : link->handlers.standardError;
    if (handler) handler(view(chunk));
    return link->attached;
}

}  // namespace

class QtChildProcess final : public ChildProcess {
public:
    QtChildProcess(QtChildProcessLauncher& launcher, QProcess* process, std::shared_ptr<Link> link)
        : m_launcher(launcher), m_process(process), m_link(std::move(link)) {
        m_connections.push_back(
            QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                             [process, link = m_link] { forward(process, QProcess::StandardOutput, link); }));
        m_connections.push_back(
            QObject::connect(process, &QProcess::readyReadStandardError, process,
                             [process, link = m_link] { forward(process, QProcess::StandardError, link); }));
        m_connections.push_back(QObject::connect(process, &QProcess::errorOccurred, process,
                                                 [process, link = m_link](QProcess::ProcessError error) {
                                                     if (error != QProcess::WriteError || !link->attached) return;
                                                     auto handler = link->handlers.writeFailed;
                                                     if (handler) handler(process->errorString().toStdString());
                                                 }));
        // Output still in the pipes is reported before the exit.
        m_connections.push_back(QObject::connect(process, &QProcess::finished, process,
                                                 [process, link = m_link](int exitCode, QProcess::ExitStatus) {
                                                     if (!forward(process, QProcess::StandardOutput, link)) return;
                                                     if (!forward(process, QProcess::StandardError, link)) return;
                                                     link->attached = false;
                                                     auto handler = link->handlers.exited;
                                                     if (handler) handler(exitCode);
                                                 }));
    }

    ~QtChildProcess() override { terminate(); }

    bool isRunning() const override { return m_process && m_process->state() == QProcess::Running; }

    void write(std::string bytes) override {
        if (!m_link->attached) return;
        if (isRunning() && m_process->write(bytes.data(), static_cast<qint64>(bytes.size())) >= 0) return;
        // Reported later, like every other report, never from inside this call.
        QTimer::singleShot(0, m_process ? static_cast<QObject*>(m_process.data()) : &m_launcher, [link = m_link] {
            if (!link->attached) return;
            auto handler = link->handlers.writeFailed;
            if (handler) handler("the child’s standard input is closed");
        });
    }

    void terminate() override {
        m_link->attached = false;
        for (const auto& connection : m_connections) QObject::disconnect(connection);
        m_connections.clear();
        if (!m_process) return;
        QProcess* process = m_process.data();
        m_process.clear();
        if (process->state() == QProcess::NotRunning) {
            process->deleteLater();
            return;
        }
        process->closeWriteChannel();
        process->terminate();
        m_launcher.reap(process);
    }

private:
    QtChildProcessLauncher& m_launcher;
    QPointer<QProcess> m_process;
    std::shared_ptr<Link> m_link;
    std::vector<QMetaObject::Connection> m_connections;
};

QtChildProcessLauncher::QtChildProcessLauncher(QObject* parent) : QObject(parent) {}

QtChildProcessLauncher::~QtChildProcessLauncher() {
    // Nothing is reported any more, and no child outlives the launcher.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        if (process->state() == QProcess::NotRunning) continue;
        process->kill();
        process->waitForFinished(-1);
    }
}

ChildLaunch QtChildProcessLauncher::launch(const ChildProcessSpec& spec, ChildProcessHandlers handlers) {
    auto* process = new QProcess(this);
    process->setProgram(QString::fromStdString(spec.program.string()));
    QStringList arguments;
    for (const std::string& argument : spec.arguments) arguments << QString::fromStdString(argument);
    process->setArguments(arguments);
    QProcessEnvironment environment;
    for (const auto& [name, value] : spec.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setChildProcessModifier(childSetup());
    process->start(QIODevice::ReadWrite);
    if (!process->waitForStarted(-1)) {
        std::string reason = process->errorString().toStdString();
        delete process;
        return ChildLaunch{nullptr, "Couldn’t start “" + spec.program.string() + "” (" + reason + ")."};
    }
    auto link = std::make_shared<Link>();
    link->handlers = std::move(handlers);
    return ChildLaunch{std::make_unique<QtChildProcess>(*this, process, std::move(link)), {}};
}

void QtChildProcessLauncher::reap(QProcess* process) {
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    const int grace = static_cast<int>(std::lround(ChildProcess::kKillGraceSeconds * 1000));
    QTimer::singleShot(grace, process, [process] {
        if (process->state() != QProcess::NotRunning) process->kill();
    });
}

}  // namespace nimbril
