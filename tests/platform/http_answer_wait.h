#pragma once
// Sending one request through a web client and waiting for its answer on the event loop.

#include "app/platform/network/http_client.h"

namespace nimbril::testing {

// Sends `request` and waits up to 30 s for its one answer, then a moment more for a second one
// that must not come; either failing is a test failure. No answer reads as an empty one.
HttpAnswer fetchOne(HttpClient& client, HttpRequest request);

}  // namespace nimbril::testing
