#include "cli/run.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "cli/client.h"
#include "cli/output.h"
#include "cli/process.h"
#include "cli/terminal.h"

namespace nimbril::vesk {

namespace {

constexpr std::size_t kCopyChunk = 32768;
constexpr auto kDrainLimit = std::chrono::milliseconds(500);

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// One started child with the tasks that copy its output.
class Session {
public:
    ~Session() {
        closeFd(m_cancelRead);
        closeFd(m_cancelWrite);
        closeFd(ptmx);
    }

    pid_t pid = -1;
    bool ownGroup = false;
    int ptmx = -1;
    std::shared_ptr<Terminal> terminal;
    std::function<void()> resize;
    std::atomic<bool> interrupted{false};

    bool open() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        m_cancelRead = fds[0];
        m_cancelWrite = fds[1];
        return true;
    }

    // Copies `source` to `destination` and into the tail. In terminal mode a failed write drops the
    // destination and reading goes on; in pipe mode it closes the source, as a reader that went away would.
    void pass(int source, int destination, Tail& tail, bool terminalMode) {
        {
            std::lock_guard lock(m_mutex);
            ++m_copies;
        }
        m_threads.emplace_back([this, source, destination, &tail, terminalMode]() mutable {
            std::vector<char> buffer(kCopyChunk);
            while (true) {
                pollfd fds[2] = {{source, POLLIN, 0}, {m_cancelRead, POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0) {
                    if (errno == EINTR) continue;
                    break;
                }
                if (fds[1].revents) break;
                const ssize_t n = ::read(source, buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                if (destination >= 0 && !writeAll(destination, buffer.data(), static_cast<std::size_t>(n))) {
                    if (!terminalMode) break;
                    destination = -1;
                }
                tail.write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
            }
            if (!terminalMode) ::close(source);
            {
                std::lock_guard lock(m_mutex);
                --m_copies;
            }
            m_copiesChanged.notify_all();
        });
    }

    // Waits for the copy tasks up to `limit`, then ends the ones still running.
    void drain(std::chrono::milliseconds limit) {
        {
            std::unique_lock lock(m_mutex);
            m_copiesChanged.wait_for(lock, limit, [this] { return m_copies == 0; });
        }
        const char stop = 0;
        [[maybe_unused]] const auto written = ::write(m_cancelWrite, &stop, 1);
        for (auto& thread : m_threads) thread.join();
        m_threads.clear();
        closeFd(ptmx);
    }

    void signal(int sig) const {
        if (ownGroup && ::kill(-pid, sig) == 0) return;
        ::kill(pid, sig);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_copiesChanged;
    int m_copies = 0;
    std::vector<std::thread> m_threads;
    int m_cancelRead = -1;
    int m_cancelWrite = -1;
};

bool openPseudoTerminal(int& master, int& child, StartError& error) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        error = StartError{errno, std::string("can't open a pseudo-terminal: ") + std::strerror(errno)};
        closeFd(master);
        return false;
    }
    child = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (child < 0) {
        error = StartError{errno, std::string("can't open a pseudo-terminal: ") + std::strerror(errno)};
        closeFd(master);
        return false;
    }
    return true;
}

bool makePipe(int fds[2], StartError& error) {
    if (::pipe2(fds, O_CLOEXEC) == 0) return true;
    error = StartError{errno, std::strerror(errno)};
    return false;
}

bool startOnTerminal(Session& session, const std::vector<std::string>& command, const Stdio& stdio, Outputs& outputs,
                     bool keyboard, StartError& error) {
    int master = -1;
    int child = -1;
    if (!openPseudoTerminal(master, child, error)) return false;
    session.ownGroup = keyboard;
    const int model = keyboard ? STDIN_FILENO : stdio.outputIsTerminal ? STDOUT_FILENO : STDERR_FILENO;
    copyTermios(model, child);
    session.resize = [model, master] {
        winsize size{};
        if (::ioctl(model, TIOCGWINSZ, &size) == 0) ::ioctl(master, TIOCSWINSZ, &size);
    };
    session.resize();

    ChildSpec childSpec;
    if (keyboard) {
        auto self = realEnvironment().executable();
        if (!self) {
            error = StartError{0, self.error().message};
            ::close(master);
            ::close(child);
            return false;
        }
        childSpec.path = *self;
        childSpec.argv = {*self, "--vesk-session-leader"};
        childSpec.argv.insert(childSpec.argv.end(), command.begin(), command.end());
        childSpec.stdinFd = child;
        childSpec.controllingTerminal = child;
    } else {
        childSpec = vesk::command(command);
    }
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    bool ok = true;
    if (stdio.outputIsTerminal)
        childSpec.stdoutFd = child;
    else if ((ok = makePipe(outPipe, error)))
        childSpec.stdoutFd = outPipe[1];
    if (ok && stdio.errorIsTerminal)
        childSpec.stderrFd = child;
    else if (ok && (ok = makePipe(errPipe, error)))
        childSpec.stderrFd = errPipe[1];

    if (ok) session.pid = startChild(childSpec, error);
    closeFd(child);
    closeFd(outPipe[1]);
    closeFd(errPipe[1]);
    if (!ok || session.pid < 0) {
        closeFd(outPipe[0]);
        closeFd(errPipe[0]);
        ::close(master);
        return false;
    }
    session.ptmx = master;

    if (keyboard) {
        session.terminal = Terminal::takeKeyboard(master, session.pid, session.resize, error);
        if (!session.terminal) {
            session.signal(SIGHUP);
            closeFd(session.ptmx);
            closeFd(outPipe[0]);
            closeFd(errPipe[0]);
            int status = 0;
            ::waitpid(session.pid, &status, 0);
            return false;
        }
    } else {
        session.terminal = Terminal::outputOnly(master, session.pid);
    }
    const int terminalDestination = keyboard || stdio.outputIsTerminal ? STDOUT_FILENO : STDERR_FILENO;
    session.pass(master, terminalDestination, outputs.stream(), true);
    if (outPipe[0] >= 0) session.pass(outPipe[0], STDOUT_FILENO, outputs.stream(), false);
    if (errPipe[0] >= 0) session.pass(errPipe[0], STDERR_FILENO, outputs.stream(), false);
    return true;
}

bool startOnPipes(Session& session, const std::vector<std::string>& command, Outputs& outputs, StartError& error) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (!makePipe(outPipe, error)) return false;
    if (!makePipe(errPipe, error)) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return false;
    }
    ChildSpec childSpec = vesk::command(command);
    childSpec.stdoutFd = outPipe[1];
    childSpec.stderrFd = errPipe[1];
    session.pid = startChild(childSpec, error);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (session.pid < 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return false;
    }
    session.pass(outPipe[0], STDOUT_FILENO, outputs.stream(), false);
    session.pass(errPipe[0], STDERR_FILENO, outputs.stream(), false);
    return true;
}

bool start(Session& session, const std::vector<std::string>& command, const Stdio& stdio, Outputs& outputs,
           StartError& error) {
    if (!session.open()) {
        error = StartError{errno, std::strerror(errno)};
        return false;
    }
    if (stdio.inputIsTerminal && stdio.outputIsTerminal && stdio.inForeground)
        return startOnTerminal(session, command, stdio, outputs, true, error);
    if (stdio.outputIsTerminal || stdio.errorIsTerminal)
        return startOnTerminal(session, command, stdio, outputs, false, error);
    return startOnPipes(session, command, outputs, error);
}

void relay(Session& session, int sig) {
    switch (sig) {
        case SIGINT:
            session.interrupted.store(true);
            [[fallthrough]];
        case SIGHUP:
        case SIGQUIT:
            // Sharing the tool's group in the foreground, the child got it from the terminal already.
            if (session.ownGroup || !inForeground(-1)) session.signal(sig);
            break;
        case SIGTERM:
            session.signal(sig);
            break;
        case SIGCONT:
            if (session.terminal) session.terminal->resume();
            break;
        case SIGWINCH:
            if (session.resize) session.resize();
            break;
        default:  // SIGPIPE: the tool goes on
            break;
    }
}

Ending wait(Session& session, SignalQueue& signals) {
    signals.startRelay([&session](int sig) { relay(session, sig); });
    std::function<void()> onStop;
    if (session.terminal && session.terminal->passesKeys()) onStop = [&session] { session.terminal->suspend(); };
    const int status = waitFor(session.pid, onStop);
    Ending ending;
    ending.at = std::chrono::system_clock::now();
    if (session.terminal) session.terminal->release();
    session.drain(kDrainLimit);
    signals.stop();
    const ExitStatus exit = exitStatus(status);
    ending.code = exit.code;
    ending.signal = exit.signal;
    const bool typed = session.terminal && exit.code != 0 && session.terminal->interruptedBefore(ending.at);
    ending.interrupted = typed || session.interrupted.load() || exit.signal == SIGINT || exit.code == 130;
    ending.typedInterrupt = typed && exit.signal == SIGINT;
    return ending;
}

bool isPlainWord(const std::string& arg) {
    if (arg.empty()) return false;
    for (const char c : arg) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           std::strchr("@%_+=:,./-", c) != nullptr;
        if (!plain || c == '\0') return false;
    }
    return true;
}

bool onlyWhiteSpace(const std::string& text) { return clip(text, text.size() + 1).empty(); }

}  // namespace

Result<RunRequest> parseRun(const std::vector<std::string>& args) {
    RunRequest request;
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--name") {
            if (i + 1 >= args.size()) return makeError("--name needs a title");
            request.title = args[i + 1];
            i += 2;
            continue;
        }
        if (arg.rfind("--name=", 0) == 0) {
            request.title = arg.substr(7);
            ++i;
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return makeError("unknown option " + arg + " (put -- before a command that starts with -)");
        break;
    }
    request.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    if (request.command.empty()) return makeError("no command to run");
    return request;
}

std::string commandLine(const std::vector<std::string>& command) {
    std::string line;
    for (const auto& arg : command) {
        if (!line.empty()) line += ' ';
        if (isPlainWord(arg)) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            if (c == '\'')
                line += "'\\''";
            else
                line += c;
        }
        line += '\'';
    }
    return line;
}

Stdio currentStdio() {
    return Stdio{::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1,
                 inForeground(STDIN_FILENO)};
}

int runCommand(const std::vector<std::string>& command, const std::string& title, const Stdio& stdio,
               const Environment& env, const Timing& timing) {
    std::string folder = ".";
    if (char* cwd = ::getcwd(nullptr, 0)) {
        folder = cwd;
        std::free(cwd);
    }
    const std::string display = onlyWhiteSpace(title) ? commandLine(command) : title;
    std::vector<std::string> identity{folder};
    identity.insert(identity.end(), command.begin(), command.end());
    std::optional<std::string> home;
    if (auto found = env.home()) home = *found;
    RunInfo run{"run-" + shortHash(identity), clip(display, 60), folderName(folder, home),
                std::chrono::system_clock::now()};

    // Shared with the copy tasks, which may outlive a stuck drain.
    auto outputs = std::make_shared<Outputs>();
    SignalQueue signals({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT, SIGPIPE});
    auto session = std::make_shared<Session>();
    StartError error;
    if (!start(*session, command, stdio, *outputs, error)) {
        signals.stop();
        const StartFailure failure = startFailure(command.front(), error);
        std::fprintf(stderr, "vesk: %s\n", failure.message.c_str());
        return failure.code;
    }

    Reporter reporter(
        [&env]() -> Result<std::shared_ptr<const CardApi>> {
            auto client = Client::connect(env);
            if (!client) return client.error();
            return std::shared_ptr<const CardApi>(std::make_shared<Client>(std::move(*client)));
        },
        timing, [] { return std::chrono::system_clock::now(); }, *outputs, run);
    EndingChannel endings;
    std::thread reporting([&] { reporter.watch(endings); });

    const Ending ending = wait(*session, signals);
    endings.send(ending);
    reporting.join();
    leaveAs(ending);
    return ending.code;
}

void leaveAs(const Ending& ending) {
    if (ending.signal == 0) return;
    if (ending.typedInterrupt) {
        // The raw terminal did not deliver this Ctrl-C to the rest of the job the tool runs in.
        std::signal(SIGINT, SIG_DFL);
        ::kill(0, SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    dieBy(ending.signal);
}

int runMain(const std::vector<std::string>& args) {
    auto request = parseRun(args);
    if (!request) return usageError(request.error().message);
    return runCommand(request->command, request->title, currentStdio(), realEnvironment(), Timing{});
}

}  // namespace nimbril::vesk
