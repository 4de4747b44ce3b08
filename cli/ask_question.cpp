#include "cli/ask_question.h"

#include "app/base/text_trim.h"
#include "cli/ask_text.h"

#include <cstdio>

namespace nimbril::vesk {
namespace {

inline constexpr std::size_t kTitleLimit = 60;
inline constexpr std::size_t kLabelLimit = 40;

Error askError(std::string message) { return makeError(std::move(message)); }

std::string format(const char* pattern, int a, int b = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

}  // namespace

Result<AskCommandLine> parseAsk(const std::vector<std::string>& arguments) {
    AskCommandLine line;
    std::vector<std::string> plain;
    bool onlyPlain = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyPlain || argument.empty() || argument[0] != '-' || argument == "-") {
            plain.push_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool joined = equals != std::string::npos;
        // The value of an option: after "=", or else the next argument whatever it is.
        const auto value = [&](std::string& out) -> bool {
            if (joined) {
                out = argument.substr(equals + 1);
                return true;
            }
            if (i + 1 >= arguments.size()) return false;
            out = arguments[++i];
            return true;
        };
        if (name == "--") {
            onlyPlain = true;
        } else if (name == "-h" || name == "--help") {
            line.helpWanted = true;
            return line;
        } else if (name == "--code") {
            if (!value(line.question.code)) return askError(name + " needs a value");
        } else if (name == "--text") {
            line.question.allowText = true;
        } else if (name == "--timeout") {
            std::string text;
            if (!value(text)) return askError(name + " needs a value");
            int seconds = 0;
            if (!parseDecimal(text, seconds) || seconds < 1 || seconds > kMaxTimeoutSeconds) {
                return askError(format("--timeout is in seconds, from 1 to %d", kMaxTimeoutSeconds));
            }
            line.question.timeoutSeconds = seconds;
        } else {
            return askError("unknown option " + argument);
        }
    }
    if (plain.empty()) return askError("no question to ask");
    line.question.text = plain.front();
    line.question.choices.assign(plain.begin() + 1, plain.end());
    if (auto problem = settle(line.question); !problem.ok()) return problem.error();
    return line;
}

Result<void> settle(Question& question) {
    if (trimmedWhiteSpace(question.text).empty()) return askError("the question is empty");
    if (question.choices.empty() && !question.allowText) question.choices = {"Yes", "No"};
    const std::size_t buttons = question.choices.size() + (question.allowText ? 1 : 0);
    if (buttons > static_cast<std::size_t>(kMaxButtons)) {
        if (question.allowText) {
            return askError(format("at most %d buttons fit, and the reply field is one: give at most %d choices",
                                   kMaxButtons, kMaxButtons - 1));
        }
        return askError(format("at most %d choices fit", kMaxButtons));
    }
    for (const auto& choice : question.choices) {
        if (trimmedWhiteSpace(choice).empty()) return askError("a choice is empty");
    }
    if (question.timeoutSeconds == 0) question.timeoutSeconds = kDefaultTimeoutSeconds;
    return {};
}

Payload questionPayload(const Question& question, std::string id, std::string_view title, Time now) {
    Payload card;
    card.id = std::move(id);
    card.title = clip(title, kTitleLimit);
    card.subtitle = askLine(question.text, question.code);
    card.icon = "questionmark.bubble.fill";
    card.state = "attention";
    card.layout = "session";
    card.data = SessionData{now, std::nullopt};
    for (std::size_t i = 0; i < question.choices.size(); ++i) {
        card.actions.push_back(Action{"choice-" + std::to_string(i + 1), clip(question.choices[i], kLabelLimit),
                                      i == 0 ? "primary" : "", "", ""});
    }
    if (question.allowText) {
        card.actions.push_back(
            Action{"reply", "Reply", question.choices.empty() ? "primary" : "", "text", "Type an answer"});
    }
    return card;
}

ReadAnswer readAnswer(const Question& question, const Answer& answer) {
    if (answer.action == "reply") return ReadAnswer{answer.input, -1, true};
    constexpr std::string_view kChoice = "choice-";
    if (answer.action.starts_with(kChoice)) {
        int position = 0;
        if (parseDecimal(std::string_view(answer.action).substr(kChoice.size()), position) && position >= 1 &&
            static_cast<std::size_t>(position) <= question.choices.size()) {
            return ReadAnswer{question.choices[static_cast<std::size_t>(position) - 1], position - 1, false};
        }
    }
    return ReadAnswer{answer.label, -1, false};
}

std::string spokenDuration(int seconds) {
    if (seconds % 60 != 0) return seconds == 1 ? "1 second" : std::to_string(seconds) + " seconds";
    const int minutes = seconds / 60;
    return minutes == 1 ? "1 minute" : std::to_string(minutes) + " minutes";
}

}  // namespace nimbril::vesk
