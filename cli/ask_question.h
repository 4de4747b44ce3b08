#pragma once
// A question for the notch, shared by `vesk ask` and the MCP ask tool: its command line, its
// checks, its card and how an answer reads.

#include "cli/client.h"
#include "cli/error.h"
#include "cli/payload.h"

#include <string>
#include <string_view>
#include <vector>

namespace nimbril::vesk {

inline constexpr int kMaxButtons = 4;
inline constexpr int kMaxTimeoutSeconds = 600;
inline constexpr int kDefaultTimeoutSeconds = 300;

struct Question {
    std::string text;
    std::string code;  // the command or path it is about; may be empty
    std::vector<std::string> choices;
    bool allowText = false;
    int timeoutSeconds = 0;  // 0: the default
};

struct AskCommandLine {
    Question question;
    bool helpWanted = false;
};

// `vesk ask` arguments: the question, the choices and the options in any order. The question
// comes back settled.
Result<AskCommandLine> parseAsk(const std::vector<std::string>& arguments);

// Checks the question and fills in the defaults (Yes and No, 300 seconds).
Result<void> settle(Question& question);

// The question card.
Payload questionPayload(const Question& question, std::string id, std::string_view title, Time now);

struct ReadAnswer {
    std::string text;
    int choiceIndex = -1;  // -1 for a reply or an action the question does not know
    bool isReply = false;
};

ReadAnswer readAnswer(const Question& question, const Answer& answer);

// "1 second", "90 seconds", "1 minute", "5 minutes".
std::string spokenDuration(int seconds);

}  // namespace nimbril::vesk
