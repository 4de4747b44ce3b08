#include "app/platform/modules/module_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace nimbril {
namespace {

int reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

Result<ModuleProgram, std::string> ModuleProgram::start(const std::filesystem::path& program,
                                                        const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    const std::string name = program.filename().string();
    if (spawned != 0) return name + " can’t be started: " + std::strerror(spawned);
    return ModuleProgram(child, name);
}

ModuleProgram::ModuleProgram(ModuleProgram&& other) noexcept
    : m_child(std::exchange(other.m_child, -1)), m_name(std::move(other.m_name)) {}

ModuleProgram::~ModuleProgram() {
    if (m_child <= 0) return;
    kill(m_child, SIGKILL);
    reap(m_child);
}

Result<void, std::string> ModuleProgram::wait(std::chrono::milliseconds limit) {
    if (m_child <= 0) return m_name + " was already waited for.";
    const pid_t child = std::exchange(m_child, -1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return m_name + " was lost: " + std::strerror(errno);
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            reap(child);
            return m_name + " took too long and was stopped.";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Result<void, std::string>::success();
    if (WIFSIGNALED(status)) return m_name + " ended by signal " + std::to_string(WTERMSIG(status)) + ".";
    return m_name + " ended with status " + std::to_string(WEXITSTATUS(status)) + ".";
}

}  // namespace nimbril
