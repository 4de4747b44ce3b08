#include "tests/support/accessibility_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace nimbril::testing {

namespace {

// The keeper script ends its process group when its input closes; one that does not is killed
// with the whole group, so that no bus outlives the test.
void endGroup(pid_t pid, int input) {
    if (input >= 0) ::close(input);
    using Clock = std::chrono::steady_clock;
    const auto asked = Clock::now();
    while (::waitpid(pid, nullptr, WNOHANG) != pid) {
        if (Clock::now() - asked > std::chrono::seconds(10)) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What the keeper started and did not see end.
    ::kill(-pid, SIGKILL);
}

}  // namespace

std::unique_ptr<AccessibilityBus> AccessibilityBus::start(const std::string& display,
                                                          const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    int toKeeper[2];
    int fromKeeper[2];
    if (::pipe2(toKeeper, O_CLOEXEC) != 0) return nullptr;
    if (::pipe2(fromKeeper, O_CLOEXEC) != 0) {
        ::close(toKeeper[0]);
        ::close(toKeeper[1]);
        return nullptr;
    }
    std::vector<std::string> args{"/bin/sh", ACCESSIBILITY_BUS_SCRIPT, display, folder.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toKeeper[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromKeeper[1], 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that ending it reaches every process it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(toKeeper[0]);
    ::close(fromKeeper[1]);
    if (spawned != 0) {
        ::close(toKeeper[1]);
        ::close(fromKeeper[0]);
        return nullptr;
    }

    // Two lines, the session bus's address and the accessibility bus's; a loaded machine may take
    // a while to start them.
    std::string said;
    pollfd readable{fromKeeper[0], POLLIN, 0};
    const auto lines = [&] {
        int count = 0;
        for (char c : said) count += c == '\n';
        return count;
    };
    while (lines() < 2 && ::poll(&readable, 1, 60000) > 0) {
        char buffer[256];
        const auto got = ::read(fromKeeper[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fromKeeper[0]);
    if (lines() < 2) {
        endGroup(pid, toKeeper[1]);
        return nullptr;
    }
    const auto firstEnd = said.find('\n');
    std::string session = said.substr(0, firstEnd);
    std::string accessibility = said.substr(firstEnd + 1, said.find('\n', firstEnd + 1) - firstEnd - 1);
    if (session.empty() || accessibility.empty()) {
        endGroup(pid, toKeeper[1]);
        return nullptr;
    }
    return std::unique_ptr<AccessibilityBus>(
        new AccessibilityBus(pid, toKeeper[1], std::move(session), std::move(accessibility)));
}

AccessibilityBus::~AccessibilityBus() { endGroup(m_pid, m_input); }

void AccessibilityBus::useInThisProcess() const {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_session.c_str(), 1);
    // With this set, Qt 6.4's bridge connects to the bus and yet never turns on.
    ::unsetenv("AT_SPI_BUS_ADDRESS");
}

}  // namespace nimbril::testing
