#pragma once

#include <string>
#include <string_view>

#include "app/base/result.h"
#include "app/platform/network/http_client.h"
#include "app/tools/http/http_draft.h"

// Turns a draft into a request the web client can send: completes a bare host into a URL with
// the right scheme, upper-cases the method, checks header names and whether the method may carry
// a body. Every problem is one sentence; nothing partial comes back.
namespace nimbril::HTTPRequestBuilder {

// The request time-out: how long a transfer may stand still.
inline constexpr double kTimeoutSeconds = 20;

// The address completed (http:// for local hosts, https:// for the rest) and parsed, characters
// a URL may not hold percent-encoded; a failure names what is wrong.
Result<std::string, HTTPFailure> url(std::string_view typed);
// Whether an address typed without a scheme names a local or private host.
bool isLocal(std::string_view typed);
// The request to send; no header is added of the builder's own.
Result<HttpRequest, HTTPFailure> request(const HTTPDraft& draft);

}  // namespace nimbril::HTTPRequestBuilder
