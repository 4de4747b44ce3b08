#include "cli/run_start.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

#include "cli/config.h"
#include "cli/terminal.h"

namespace nimbril::vesk {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Descriptors of a start in progress, closed unless handed on.
struct Ends {
    Ends() = default;
    Ends(const Ends&) = delete;
    Ends& operator=(const Ends&) = delete;
    ~Ends() {
        closeFd(read);
        closeFd(write);
    }
    int take() { return std::exchange(read, -1); }

    int read = -1;   // the tool's end
    int write = -1;  // the child's end
};

using Started = ::nimbril::Result<void, StartError>;

StartError lastError(const std::string& what) { return StartError{errno, what + std::strerror(errno)}; }

// The two ends of a pseudo-terminal and the path of the child's end.
::nimbril::Result<std::string, StartError> openPseudoTerminal(Ends& pty) {
    // The controlling side never blocks the loop: keys and output wait for poll instead.
    pty.read = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    char name[128];
    if (pty.read < 0 || ::grantpt(pty.read) != 0 || ::unlockpt(pty.read) != 0 ||
        ::ptsname_r(pty.read, name, sizeof name) != 0)
        return lastError("can't open a pseudo-terminal: ");
    pty.write = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.write < 0) return lastError("can't open a pseudo-terminal: ");
    return std::string(name);
}

Started makePipe(Ends& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return lastError("");
    pipe.read = fds[0];
    pipe.write = fds[1];
    return {};
}

Started startOnTerminal(RunLoop& loop, const std::vector<std::string>& command, const Stdio& stdio, Outputs& outputs,
                        bool keyboard) {
    Ends pty;
    auto opened = openPseudoTerminal(pty);
    if (!opened.ok()) return opened.error();
    const std::string childPath = *opened;
    const int model = keyboard ? STDIN_FILENO : stdio.outputIsTerminal ? STDOUT_FILENO : STDERR_FILENO;
    copyTermios(model, pty.write);
    const auto resize = [model, master = pty.read] {
        winsize size{};
        if (::ioctl(model, TIOCGWINSZ, &size) == 0) ::ioctl(master, TIOCSWINSZ, &size);
    };
    resize();

    LaunchPlan plan;
    std::unique_ptr<Terminal> terminal;
    if (keyboard) {
        auto self = realEnvironment().executable();
        if (!self) return StartError{0, self.error().message};
        plan.path = *self;
        plan.argv = {*self, "--vesk-session-leader"};
        plan.argv.insert(plan.argv.end(), command.begin(), command.end());
        plan.sessionTerminal = childPath;
        // Its modes were copied to the pseudo-terminal above; from here on it is raw.
        auto taken = Terminal::take();
        if (!taken.ok()) return taken.error();
        terminal = std::move(taken).value();
    } else {
        plan = vesk::command(command);
    }
    Ends out;
    Ends err;
    if (stdio.outputIsTerminal) {
        plan.stdoutFd = pty.write;
    } else if (auto piped = makePipe(out); piped.ok()) {
        plan.stdoutFd = out.write;
    } else {
        return piped.error();
    }
    if (stdio.errorIsTerminal) {
        plan.stderrFd = pty.write;
    } else if (auto piped = makePipe(err); piped.ok()) {
        plan.stderrFd = err.write;
    } else {
        return piped.error();
    }

    const auto started = startChild(plan);
    if (!started.ok()) return started.error();
    const pid_t pid = *started;
    // Only the child holds its ends now, so its end is the end of their output.
    closeFd(pty.write);
    closeFd(out.write);
    closeFd(err.write);

    const int master = pty.take();
    loop.watch(pid, keyboard);
    loop.holdPseudoTerminal(master);
    loop.onResize(resize);
    if (terminal) {
        terminal->attach(master, pid, resize);
        loop.passKeys(std::move(terminal));
    }
    const int terminalStream = keyboard || stdio.outputIsTerminal ? STDOUT_FILENO : STDERR_FILENO;
    loop.copy(master, OutputSink::open(terminalStream), outputs.stream(), OutputCopy::Mode::terminal, false);
    if (out.read >= 0) loop.copy(out.take(), OutputSink::open(STDOUT_FILENO), outputs.stream(), OutputCopy::Mode::pipe);
    if (err.read >= 0) loop.copy(err.take(), OutputSink::open(STDERR_FILENO), outputs.stream(), OutputCopy::Mode::pipe);
    return {};
}

Started startOnPipes(RunLoop& loop, const std::vector<std::string>& command, Outputs& outputs) {
    Ends out;
    Ends err;
    if (auto piped = makePipe(out); !piped.ok()) return piped.error();
    if (auto piped = makePipe(err); !piped.ok()) return piped.error();
    LaunchPlan plan = vesk::command(command);
    plan.stdoutFd = out.write;
    plan.stderrFd = err.write;
    const auto started = startChild(plan);
    if (!started.ok()) return started.error();
    const pid_t pid = *started;
    closeFd(out.write);
    closeFd(err.write);
    loop.watch(pid, false);
    loop.copy(out.take(), OutputSink::open(STDOUT_FILENO), outputs.stream(), OutputCopy::Mode::pipe);
    loop.copy(err.take(), OutputSink::open(STDERR_FILENO), outputs.stream(), OutputCopy::Mode::pipe);
    return {};
}

}  // namespace

::nimbril::Result<void, StartError> startRun(RunLoop& loop, const std::vector<std::string>& command, const Stdio& stdio,
                                             Outputs& outputs) {
    if (stdio.inputIsTerminal && stdio.outputIsTerminal && stdio.inForeground)
        return startOnTerminal(loop, command, stdio, outputs, true);
    if (stdio.outputIsTerminal || stdio.errorIsTerminal) return startOnTerminal(loop, command, stdio, outputs, false);
    return startOnPipes(loop, command, outputs);
}

}  // namespace nimbril::vesk
