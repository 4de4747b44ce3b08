#include "cli/run_loop.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace nimbril::vesk {

namespace {

// What one watched descriptor stands for.
struct Watched {
    enum What { signals, childEnd, copySource, copySink, keysIn, keysOut } what;
    std::size_t copy = 0;
};

int pollTimeout(std::optional<RunLoop::SteadyTime> until) {
    if (!until) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

}  // namespace

RunLoop::RunLoop(SignalQueue& signals, RunningChild::EndWatch endWatch) : m_signals(signals), m_endWatch(endWatch) {}

RunLoop::~RunLoop() {
    m_copies.clear();
    if (m_ptmx >= 0) ::close(m_ptmx);
}

void RunLoop::watch(pid_t pid, bool ownGroup) { m_child = std::make_unique<RunningChild>(pid, ownGroup, m_endWatch); }

void RunLoop::holdPseudoTerminal(int ptmx) { m_ptmx = ptmx; }

void RunLoop::copy(int source, OutputSink sink, Tail& tail, OutputCopy::Mode mode, bool closesSource) {
    m_copies.push_back(std::make_unique<OutputCopy>(source, std::move(sink), tail, mode, closesSource));
}

void RunLoop::passKeys(std::unique_ptr<Terminal> terminal) { m_terminal = std::move(terminal); }

void RunLoop::onResize(std::function<void()> resize) { m_resize = std::move(resize); }

void RunLoop::at(SteadyTime when, std::function<void()> action) {
    m_alarmAt = when;
    m_alarm = std::move(action);
}

Ending RunLoop::run() {
    // Stops matter only with the keyboard passed through: the tool then stops with its child.
    if (m_terminal || m_child->endDescriptor() < 0) m_signals.add(SIGCHLD);
    lookAtChild();  // whatever happened before SIGCHLD was caught
    while (!m_status) {
        std::optional<SteadyTime> until = m_alarmAt;
        if (m_terminal && m_terminal->paused()) {
            const auto look = std::chrono::steady_clock::now() + Terminal::kPausedLook;
            until = until ? std::min(*until, look) : look;
        }
        step(until);
        if (m_status) break;
        if (m_alarmAt && std::chrono::steady_clock::now() >= *m_alarmAt) {
            m_alarmAt.reset();
            m_alarm();
        }
        // Back from the background?
        if (m_terminal && m_terminal->paused()) m_terminal->resume();
    }
    Ending ending;
    ending.at = std::chrono::system_clock::now();

    // The output the child left, the person's terminal still raw for it.
    if (m_terminal) m_terminal->stopKeys();
    const SteadyTime drainEnd = std::chrono::steady_clock::now() + kDrainLimit;
    while (outputPending() && std::chrono::steady_clock::now() < drainEnd) step(drainEnd);
    for (auto& copy : m_copies) {
        copy->closeSource();
        copy->flush();
    }
    if (m_terminal) m_terminal->release();
    if (m_ptmx >= 0) ::close(m_ptmx);
    m_ptmx = -1;

    const ExitStatus exit = exitStatus(*m_status);
    ending.code = exit.code;
    ending.signal = exit.signal;
    const bool typed = m_terminal && exit.code != 0 && m_terminal->interruptedBefore(ending.at);
    ending.interrupted = typed || m_interrupted || exit.signal == SIGINT || exit.code == 130;
    ending.typedInterrupt = typed && exit.signal == SIGINT;
    return ending;
}

bool RunLoop::outputPending() const {
    return std::any_of(m_copies.begin(), m_copies.end(),
                       [](const auto& copy) { return !copy->ended() || copy->wantsOutput(); });
}

void RunLoop::step(std::optional<SteadyTime> until) {
    // The signal queue, the child, three copies both ways, and the keys both ways.
    constexpr nfds_t kMostWatched = 12;
    pollfd fds[kMostWatched];
    Watched watched[kMostWatched];
    nfds_t count = 0;
    const auto add = [&](int fd, short events, Watched what) {
        if (count == kMostWatched) return;
        fds[count] = pollfd{fd, events, 0};
        watched[count] = what;
        ++count;
    };
    add(m_signals.descriptor(), POLLIN, {Watched::signals});
    if (!m_status && m_child->endDescriptor() >= 0) add(m_child->endDescriptor(), POLLIN, {Watched::childEnd});
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        if (m_copies[i]->wantsInput()) add(m_copies[i]->source(), POLLIN, {Watched::copySource, i});
        if (m_copies[i]->wantsOutput()) add(m_copies[i]->sink(), POLLOUT, {Watched::copySink, i});
    }
    if (m_terminal && !m_status) {
        if (m_terminal->wantsKeys()) add(STDIN_FILENO, POLLIN, {Watched::keysIn});
        if (m_terminal->keysWaiting()) add(m_ptmx, POLLOUT, {Watched::keysOut});
    }

    const int ready = ::poll(fds, count, pollTimeout(until));
    if (ready < 0) {
        if (errno == EINTR || errno == EAGAIN) return;
        // Without a working poll nothing can be watched: wait for the child the plain way, and
        // leave its output where it is.
        if (!m_status) m_status = waitFor(m_child->pid(), nullptr);
        for (auto& copy : m_copies) copy->closeSource();
        return;
    }
    m_suspended = false;
    for (nfds_t i = 0; i < count; ++i) {
        // What was ready before the tool stopped may not be any more: poll again.
        if (m_suspended) return;
        if (fds[i].revents == 0) continue;
        switch (watched[i].what) {
            case Watched::signals:
                for (const int sig : m_signals.take()) relay(sig);
                break;
            case Watched::childEnd:
                lookAtChild();
                break;
            case Watched::copySource:
                if (fds[i].revents & POLLNVAL)
                    m_copies[watched[i].copy]->closeSource();
                else
                    m_copies[watched[i].copy]->readSource();
                break;
            case Watched::copySink:
                m_copies[watched[i].copy]->writeSink();
                break;
            case Watched::keysIn:
                m_terminal->readKeys();
                break;
            case Watched::keysOut:
                m_terminal->passKeys();
                break;
        }
    }
}

void RunLoop::relay(int sig) {
    if (sig == SIGCHLD) {
        lookAtChild();
        return;
    }
    if (sig == SIGCONT) {
        if (m_terminal) m_terminal->resume();
        return;
    }
    if (sig == SIGWINCH) {
        if (m_resize) m_resize();
        return;
    }
    // Once the child is reaped its process id may belong to someone else.
    const bool running = !m_status;
    switch (sig) {
        case SIGINT:
            m_interrupted = true;
            [[fallthrough]];
        case SIGHUP:
        case SIGQUIT:
            // Sharing the tool's group in the foreground, the child got it from the terminal already.
            if (running && (m_child->ownGroup() || !inForeground(-1))) m_child->signal(sig);
            break;
        case SIGTERM:
            if (running) m_child->signal(sig);
            break;
        default:  // SIGPIPE: the tool goes on
            break;
    }
}

void RunLoop::lookAtChild() {
    while (!m_status) {
        const RunningChild::Change change = m_child->look(m_terminal != nullptr);
        if (change.kind == RunningChild::Change::stopped) {
            m_terminal->suspend();
            m_suspended = true;
            continue;  // it may have ended while the tool was stopped
        }
        if (change.kind == RunningChild::Change::ended) m_status = change.status;
        return;
    }
}

}  // namespace nimbril::vesk
