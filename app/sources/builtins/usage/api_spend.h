#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/base/result.h"
#include "app/platform/network/http_client.h"
#include "app/sources/builtins/usage/spend_reading.h"

namespace nimbril::APISpend {

enum class Failure { unauthorized, unavailable };

inline constexpr double kTimeoutSeconds = 20;
inline constexpr std::string_view kOpenAIAddress = "https://api.openai.com";
inline constexpr std::string_view kAnthropicAddress = "https://api.anthropic.com";

// The one request for the provider's daily costs from the UTC day 30 days back up to now.
// `apiAddress` is the provider's address setting; without a usable one, the public host.
HttpRequest request(SpendProvider provider, std::string_view adminKey, double now,
                    const std::optional<std::string>& apiAddress = std::nullopt);
// The days of the first page of the provider's answer, each bucket's amount in dollars.
Result<std::vector<SpendReading::Day>, Failure> parse(SpendProvider provider, std::string_view body, int status);
// A JSON number, or a text that reads completely as a finite number; nothing otherwise.
std::optional<double> decimal(const nlohmann::json* value);

}  // namespace nimbril::APISpend
