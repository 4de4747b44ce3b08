#include "app/platform/process/linux_child_process.h"

#include "app/platform/process/child_watch.h"

#include <QMetaObject>
#include <QObject>

#include <csignal>
#include <mutex>
#include <system_error>

namespace nimbril {
namespace {

// What the handle and the posted reports share, on the launching thread only.
struct Link {
    ChildProcessHandlers handlers;
    std::shared_ptr<ChildWatch> watch;
    bool attached = true;  // false once the exit was reported or the handle let go
};

void deliver(const std::shared_ptr<Link>& link, std::vector<ChildReport>& reports) {
    std::size_t outputBytes = 0;
    for (const ChildReport& report : reports)
        if (report.kind == ChildReport::Kind::output || report.kind == ChildReport::Kind::errorOutput)
            outputBytes += report.text.size();
    // Each handler is copied first: it may drop the handle, and with it the handlers.
    for (ChildReport& report : reports) {
        if (!link->attached) break;
        switch (report.kind) {
            case ChildReport::Kind::output:
                if (auto handler = link->handlers.standardOutput) handler(report.text);
                break;
            case ChildReport::Kind::errorOutput:
                if (auto handler = link->handlers.standardError) handler(report.text);
                break;
            case ChildReport::Kind::writeFailed:
                if (auto handler = link->handlers.writeFailed) handler(report.text);
                break;
            case ChildReport::Kind::exited: {
                link->attached = false;
                auto handler = std::move(link->handlers.exited);
                link->handlers = {};
                if (handler) handler(report.status);
                break;
            }
        }
    }
    link->watch->delivered(outputBytes);
}

class LinuxChildProcess final : public ChildProcess {
public:
    explicit LinuxChildProcess(std::shared_ptr<Link> link) : m_link(std::move(link)) {}
    ~LinuxChildProcess() override { terminate(); }

    bool isRunning() const override { return m_link->attached; }
    void write(std::string bytes) override {
        if (m_link->attached) m_link->watch->write(std::move(bytes));
    }
    void closeInput() override {
        if (m_link->attached) m_link->watch->closeInput();
    }
    void requestTermination() override {
        if (m_link->attached) m_link->watch->requestTermination(kKillGraceSeconds);
    }
    void terminate() override {
        if (!m_link->attached) return;
        m_link->attached = false;
        m_link->handlers = {};
        m_link->watch->closeInput();
        m_link->watch->requestTermination(kKillGraceSeconds);
    }

private:
    std::shared_ptr<Link> m_link;
};

}  // namespace

LinuxChildProcessLauncher::LinuxChildProcessLauncher() : m_context(std::make_unique<QObject>()) {
    static std::once_flag ignored;
    std::call_once(ignored, [] { ::signal(SIGPIPE, SIG_IGN); });
}

LinuxChildProcessLauncher::~LinuxChildProcessLauncher() {
    for (Worker& worker : m_workers) worker.watch->killQuietly();
    for (Worker& worker : m_workers) worker.thread.join();
    // Reports posted but not yet delivered go with the context.
    m_context.reset();
}

void LinuxChildProcessLauncher::joinFinished() {
    std::erase_if(m_workers, [](Worker& worker) {
        if (!worker.watch->isFinished()) return false;
        worker.thread.join();
        return true;
    });
}

ChildLaunch LinuxChildProcessLauncher::launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) {
    joinFinished();
    auto spawned = spawnChild(request);
    if (!spawned.ok()) return ChildLaunch{nullptr, spawned.error()};

    auto link = std::make_shared<Link>();
    link->handlers = std::move(handlers);
    QObject* context = m_context.get();
    // Reports hold the link weakly: once the handle is gone, nothing is delivered.
    const std::weak_ptr<Link> weakLink = link;
    link->watch = std::make_shared<ChildWatch>(*spawned, [context, weakLink](std::vector<ChildReport> reports) {
        QMetaObject::invokeMethod(
            context,
            [weakLink, reports = std::move(reports)]() mutable {
                if (const auto link = weakLink.lock()) deliver(link, reports);
            },
            Qt::QueuedConnection);
    });
    try {
        m_workers.push_back(Worker{link->watch, std::thread([watch = link->watch] { watch->run(); })});
    } catch (const std::system_error& error) {
        // The watch reaps the child when it goes.
        link->watch.reset();
        return ChildLaunch{nullptr, "Couldn’t watch “" + request.program.string() + "” (" + error.what() + ")."};
    }
    return ChildLaunch{std::make_unique<LinuxChildProcess>(link), {}};
}

}  // namespace nimbril
