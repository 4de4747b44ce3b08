#include "app/platform/process/child_spawn.h"

#include "app/platform/process/child_setup.h"
#include "app/platform/process/pidfd.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace nimbril {
namespace {

// A file descriptor closed when it goes out of scope unless released.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

std::string reasonOf(int error) { return std::generic_category().message(error); }

std::string startFailure(const ChildProcessRequest& request, const std::string& reason) {
    return "Couldn’t start “" + request.program.string() + "” (" + reason + ").";
}

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// Why the description cannot be handed to execve, if it cannot.
std::string invalidPart(const ChildProcessRequest& request) {
    if (request.program.empty()) return "no program given";
    if (holdsNul(request.program.string()) || holdsNul(request.workingFolder.string()))
        return "a path holds a NUL byte";
    for (const std::string& argument : request.arguments)
        if (holdsNul(argument)) return "an argument holds a NUL byte";
    for (const auto& [name, value] : request.environment)
        if (name.empty() || name.find('=') != std::string::npos || holdsNul(name) || holdsNul(value))
            return "the environment holds an invalid entry";
    return {};
}

// The child's ends must not sit on 0, 1 or 2, or connecting one standard stream could close
// another's source before it is used.
Result<void, int> liftAboveStandardStreams(Descriptor& descriptor) {
    if (descriptor.get() > STDERR_FILENO) return Result<void, int>::success();
    const int lifted = ::fcntl(descriptor.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (lifted < 0) return errno;
    descriptor.reset(lifted);
    return Result<void, int>::success();
}

Result<Pipe, int> makePipe() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return errno;
    return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

Result<Descriptor, int> openNullDevice(int mode) {
    const int fd = ::open("/dev/null", mode | O_CLOEXEC);
    if (fd < 0) return errno;
    return Descriptor(fd);
}

void setNonBlocking(int fd) {
    if (fd < 0) return;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// What the child reports through the status pipe when it fails before its program runs.
struct ChildFailure {
    int step;  // kStepChdir or kStepExec
    int error;
};
constexpr int kStepChdir = 1;
constexpr int kStepExec = 2;

// The streams and descriptors the child is wired with.
struct ChildEnds {
    Descriptor input;
    Descriptor output;
    Descriptor errorOutput;  // empty when merged with the output
};

[[noreturn]] void runChild(pid_t parent, const ChildEnds& ends, int status, const char* folder, const char* program,
                           char* const* argv, char* const* envp) {
    auto fail = [status](int step) {
        const ChildFailure failure{step, errno};
        [[maybe_unused]] const ssize_t written = ::write(status, &failure, sizeof failure);
        ::_exit(127);
    };
    prepareChild(parent);
    const int errorSource = ends.errorOutput.get() >= 0 ? ends.errorOutput.get() : ends.output.get();
    if (::dup2(ends.input.get(), STDIN_FILENO) < 0 || ::dup2(ends.output.get(), STDOUT_FILENO) < 0 ||
        ::dup2(errorSource, STDERR_FILENO) < 0)
        fail(kStepExec);
    if (folder && ::chdir(folder) != 0) fail(kStepChdir);
    ::execve(program, argv, envp);
    fail(kStepExec);
    ::_exit(127);
}

}  // namespace

Result<SpawnedChild, std::string> spawnChild(const ChildProcessRequest& request) {
    if (const std::string invalid = invalidPart(request); !invalid.empty()) return startFailure(request, invalid);

    // Everything the child needs is made before fork: it must not allocate.
    const std::string program = request.program.string();
    const std::string folder = request.workingFolder.string();
    std::vector<std::string> environment;
    environment.reserve(request.environment.size());
    for (const auto& [name, value] : request.environment) environment.push_back(name + "=" + value);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : request.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    ChildEnds child;
    Descriptor input, output, errorOutput;
    auto failed = [&request](int error) { return startFailure(request, reasonOf(error)); };

    if (request.input == ChildProcessRequest::Input::pipe) {
        auto pipe = makePipe();
        if (!pipe.ok()) return failed(pipe.error());
        child.input = std::move(pipe->read);
        input = std::move(pipe->write);
    } else {
        auto null = openNullDevice(O_RDONLY);
        if (!null.ok()) return failed(null.error());
        child.input = std::move(*null);
    }
    auto outputPipe = makePipe();
    if (!outputPipe.ok()) return failed(outputPipe.error());
    child.output = std::move(outputPipe->write);
    output = std::move(outputPipe->read);
    if (request.errorOutput == ChildProcessRequest::ErrorOutput::separate) {
        auto pipe = makePipe();
        if (!pipe.ok()) return failed(pipe.error());
        child.errorOutput = std::move(pipe->write);
        errorOutput = std::move(pipe->read);
    } else if (request.errorOutput == ChildProcessRequest::ErrorOutput::discarded) {
        auto null = openNullDevice(O_WRONLY);
        if (!null.ok()) return failed(null.error());
        child.errorOutput = std::move(*null);
    }
    auto statusPipe = makePipe();
    if (!statusPipe.ok()) return failed(statusPipe.error());
    for (Descriptor* end : {&child.input, &child.output, &child.errorOutput, &statusPipe->write}) {
        if (end->get() < 0) continue;
        if (auto lifted = liftAboveStandardStreams(*end); !lifted.ok()) return failed(lifted.error());
    }

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return failed(errno);
    if (pid == 0)
        runChild(parent, child, statusPipe->write.get(), folder.empty() ? nullptr : folder.c_str(), program.c_str(),
                 argv.data(), envp.data());

    child = ChildEnds{};
    statusPipe->write.reset();
    // The status pipe closes on a successful execve; before that the child writes why it failed.
    ChildFailure failure{};
    ssize_t got;
    do {
        got = ::read(statusPipe->read.get(), &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        ::waitpid(pid, nullptr, 0);
        if (failure.step == kStepChdir)
            return startFailure(request, "working folder “" + folder + "”: " + reasonOf(failure.error));
        return failed(failure.error);
    }

    const int pidfd = ::pidfd_open(pid, 0);
    if (pidfd < 0) {
        const int error = errno;
        // Not yet reaped, so the id is still this child's.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return startFailure(request, "no process descriptor: " + reasonOf(error));
    }
    SpawnedChild spawned{pid, pidfd, input.release(), output.release(), errorOutput.release()};
    setNonBlocking(spawned.input);
    setNonBlocking(spawned.output);
    setNonBlocking(spawned.errorOutput);
    return spawned;
}

}  // namespace nimbril
