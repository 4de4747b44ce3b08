#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/tools/http/http_draft.h"

// cURL command lines read into drafts and drafts written back as command lines. Reading splits
// words as a POSIX shell does (single, double and $'…' quotes, backslash continuations), keeps
// the options that shape a request and skips those that only steer the program; what a draft
// cannot carry (files, multipart forms) becomes a note instead of a failure. Writing uses only
// single quotes, so a shell reads the line back exactly.
namespace nimbril::CurlCommand {

// Starts with "curl" and a space or tab, or "curl.exe" and a space, once trimmed.
bool looksLikeCurl(std::string_view text);
// The shell words of the text.
Result<std::vector<std::string>, HTTPFailure> tokenize(std::string_view text);
Result<HTTPDraft, HTTPFailure> parse(std::string_view text);
// One header as written after -H; none for text that is not one.
std::optional<HTTPDraft::Header> header(std::string_view text);
// The command line, one option a line.
std::string make(const HTTPDraft& draft);
// One word quoted for a POSIX shell; plain words stay as they are.
std::string shellQuote(std::string_view word);

}  // namespace nimbril::CurlCommand
