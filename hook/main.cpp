// nimbril-hook: the program the coding agents run on their hook events. It hands the event to
// Nimbril and prints Nimbril's answer for the agent. Whatever goes wrong (Nimbril not running,
// no answer in time, a refusal) it prints nothing and exits 0, so the agent carries on as if no
// hook were installed, and it never keeps the agent waiting past the wait it was given.
#include "app/base/write_all.h"
#include "cli/client.h"
#include "cli/config.h"
#include "hook/hook_invocation.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace nimbril;
using Clock = std::chrono::steady_clock;

// Reads standard input to its end; nothing when it is too big or does not end in time.
std::optional<std::string> readInput(Clock::time_point deadline) {
    std::string body;
    char buffer[65536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (ready <= 0) continue;
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::nullopt;
        }
        if (count == 0) return body;
        body.append(buffer, static_cast<std::size_t>(count));
        if (body.size() > hook::kMaxBodyBytes) return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const auto invocation = hook::parseHookArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!invocation) {
        std::fputs("usage: nimbril-hook <slug> <extension id> <wait seconds> <short name> [--notify-json <payload>]\n",
                   stderr);
        return 0;
    }
    const auto deadline = Clock::now() + hook::timeLimit(*invocation);
    std::optional<std::string> body = invocation->notify ? invocation->notifyPayload : readInput(deadline);
    if (!body || body->size() > hook::kMaxBodyBytes) return 0;

    auto client = vesk::Client::connect(vesk::realEnvironment());
    if (!client) return 0;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    const auto context = vesk::Context().withTimeout(left);
    auto reply = client->request(context, "POST", hook::hookPath(*invocation), &*body, {200, 201, 202, 203, 204});
    if (reply && hook::answerIsForTheAgent(reply->status)) writeAll(STDOUT_FILENO, reply->body);
    return 0;
}
