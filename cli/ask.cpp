#include "cli/ask.h"

#include "cli/process.h"
#include "cli/stop_signals.h"

#include <chrono>
#include <climits>
#include <unistd.h>

namespace nimbril::vesk {
namespace {

constexpr auto kTakeDownDeadline = std::chrono::seconds(1);
constexpr std::string_view kSender = "Terminal";

std::string currentFolder() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
    return buffer;
}

std::optional<std::string> homeOf(const Environment& env) {
    auto home = env.home();
    if (!home) return std::nullopt;
    return *home;
}

void printLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

Result<ReadAnswer> ask(const Context& context, const Client& client, std::string_view sender, const std::string& id,
                       std::string_view title, const Question& question) {
    const Payload card = questionPayload(question, id, title, std::chrono::system_clock::now());
    Result<Answer> answer = client.await(context, sender, question.timeoutSeconds, card);
    if (Result<void> ended = context.err(); !ended.ok()) {
        // The cancellation must not cut the take-down short, so it gets a context of its own.
        if (Result<void> failed = client.remove(Context().withTimeout(kTakeDownDeadline), id); !failed.ok()) {
            debugf("couldn't take down %s: %s", id.c_str(), failed.error().message.c_str());
        }
        return ended.error();
    }
    if (!answer) return answer.error();
    return readAnswer(question, *answer);
}

int askAndPrint(const Context& context, const Environment& env, std::FILE* out, std::FILE* err,
                const Question& question) {
    Result<Client> client = Client::connect(env);
    if (!client) {
        debugf("%s", client.error().message.c_str());
        printLine(err, "vesk: Nimbril isn't running.");
        return 3;
    }
    const std::string id = "ask-" + randomHex();
    const std::string title = folderName(currentFolder(), homeOf(env));
    Result<ReadAnswer> answer = ask(context, *client, kSender, id, title, question);
    if (!context.err().ok()) return 2;
    if (!answer) {
        const Error& error = answer.error();
        if (error.is(ErrorKind::noAnswer)) {
            printLine(err, "vesk: No answer within " + spokenDuration(question.timeoutSeconds) + ".");
            return 2;
        }
        if (error.is(ErrorKind::dismissed)) {
            printLine(err, "vesk: The question was dismissed.");
            return 2;
        }
        if (error.is(ErrorKind::notRunning)) {
            debugf("%s", error.message.c_str());
            printLine(err, "vesk: Nimbril isn't running.");
            return 3;
        }
        printLine(err, "vesk: The question couldn't be shown: " + error.message);
        return 3;
    }
    printLine(out, answer->text);
    if (answer->isReply) return 0;
    return answer->choiceIndex == 0 ? 0 : 1;
}

int askMain(const std::vector<std::string>& arguments) {
    Result<AskCommandLine> line = parseAsk(arguments);
    if (!line) return usageError("ask: " + line.error().message);
    if (line->helpWanted) {
        std::fwrite(kHelpText.data(), 1, kHelpText.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    StopSignals stops;
    const int code = askAndPrint(stops.context(), realEnvironment(), stdout, stderr, line->question);
    if (const int signal = stops.caught()) {
        stops.restore();
        dieBy(signal);
        return 128 + signal;
    }
    return code;
}

}  // namespace nimbril::vesk
