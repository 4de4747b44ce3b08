#pragma once
// `vesk ask`: shows a question in the notch, waits for the answer and prints it.

#include "cli/ask_question.h"
#include "cli/client.h"
#include "cli/config.h"
#include "cli/context.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril::vesk {

// Shows the question card and waits for the answer. When the caller's context ends meanwhile
// (a signal, an agent's cancellation), the card is taken down and the context's error returned.
Result<ReadAnswer> ask(const Context& context, const Client& client, std::string_view sender, const std::string& id,
                       std::string_view title, const Question& question);

// Connects, asks as "Terminal", prints the answer on `out` and problems on `err`; the exit code.
int askAndPrint(const Context& context, const Environment& env, std::FILE* out, std::FILE* err,
                const Question& question);

// The ask role: the arguments after "ask"; returns the exit code (or dies by a stop signal).
int askMain(const std::vector<std::string>& arguments);

}  // namespace nimbril::vesk
