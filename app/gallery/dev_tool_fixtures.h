#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/tools/http/http_draft.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/tool_block.h"

namespace nimbril::DevToolFixtures {

// The developer scenes' sample data, so every build draws the same pictures without a network.

// POST https://api.acme-demo.dev/v1/users with a bearer token, a JSON content type and a
// one-line JSON body.
const HTTPDraft& request();
// The HTTP tool's answer to a 201 for the request: fixed headers, a one-line JSON body, 0.084 s.
std::vector<ToolBlock> createdResponse();

// A token signed-looking but never signed: the fixed header, the sample claims with these
// moments as whole Unix seconds (truncated toward zero) and a fixed 43-character signature.
std::string jwt(double issuedAt, double expires);

// The same generator the tools' filler text uses: SplitMix64.
using SeededGenerator = SplitMix64;

// The sample download, "Nimbril-0.1.0.tar.gz": 2,400,000 bytes, each the low byte of one draw
// from state 42, in the gallery's folder under `temporaryRoot`. Kept from earlier runs only when
// its size is exactly that; otherwise written again by a temporary file and a rename. Its path
// even when it could not be written.
std::filesystem::path downloadFile(const std::optional<std::string>& temporaryRoot);

inline constexpr std::int64_t kDownloadBytes = 2'400'000;
inline constexpr const char* kDownloadName = "Nimbril-0.1.0.tar.gz";

}  // namespace nimbril::DevToolFixtures
