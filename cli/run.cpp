#include "cli/run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "cli/client.h"
#include "cli/output.h"
#include "cli/process.h"
#include "cli/run_loop.h"
#include "cli/signal_queue.h"

namespace nimbril::vesk {

namespace {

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

    Outputs outputs;
    SignalQueue signals({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT, SIGPIPE});
    RunLoop loop(signals);
    if (const auto started = startRun(loop, command, stdio, outputs); !started.ok()) {
        signals.stop();
        const StartFailure failure = startFailure(command.front(), started.error());
        std::fprintf(stderr, "vesk: %s\n", failure.message.c_str());
        return failure.code;
    }

    const Reporter::Now now = [] { return std::chrono::system_clock::now(); };
    Reporter reporter(
        [&env]() -> Result<std::shared_ptr<const CardApi>> {
            auto client = Client::connect(env);
            if (!client) return client.error();
            return std::shared_ptr<const CardApi>(std::make_shared<Client>(std::move(*client)));
        },
        timing, now, outputs, run);
    EndingChannel endings;
    // The reporter's task starts only for a command that outlives the quiet time, so a quick one
    // costs no thread at all.
    std::thread reporting;
    bool quietOver = false;
    loop.at(std::chrono::steady_clock::now() + timing.quiet, [&] {
        quietOver = true;
        try {
            reporting = std::thread([&] { reporter.follow(awaitOn(endings, now)); });
        } catch (const std::system_error& failure) {
            debugf("couldn't show %s: %s", run.title.c_str(), failure.what());
        }
    });

    const Ending ending = loop.run();
    signals.stop();
    if (reporting.joinable()) {
        endings.send(ending);
        reporting.join();
    } else if (!quietOver) {
        reporter.endedQuietly(ending);
    }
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
