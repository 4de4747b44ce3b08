#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/platform/network/http_client.h"
#include "app/tools/tool_block.h"

// What came back from a request, as the HTTP tool's answer blocks: one status line (code,
// reason, time, size), a note when redirected, the body the most useful way (formatted JSON, text
// with a language, or a hex dump) and the headers sorted; and a failed request as one sentence
// that says what went wrong and what to try. Pure.
namespace nimbril::HTTPResult {

using Headers = std::vector<std::pair<std::string, std::string>>;

// The registry's phrase for 43 common codes; none for the rest.
std::optional<std::string_view> reason(int status);
// "143 ms" below a second, "1.50 s" from one on.
std::string duration(double seconds);
std::vector<ToolBlock> blocks(int status, const Headers& headers, std::string_view body, bool isTruncated,
                              double seconds, std::string_view requestedURL,
                              const std::optional<std::string>& finalURL);
// `contentType` lower-cased, empty when unknown.
std::vector<ToolBlock> bodyBlocks(std::string_view body, std::string_view contentType, bool isTruncated);
// The sentence for a request to `url` that got no answer.
std::string message(HttpError error, std::string_view errorText, std::string_view url);

}  // namespace nimbril::HTTPResult
