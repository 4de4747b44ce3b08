#pragma once

#include "app/platform/network/http_client.h"

namespace nimbril {

// A run with no way to the web: not available, and every request fails at once, unsent.
class NoHttpClient final : public HttpClient {
public:
    bool isAvailable() const override { return false; }
    RequestID get(HttpRequest, Done done) override {
        done(HttpAnswer::failure(HttpError::noConnection, "no network in this run"));
        return 0;
    }
    void cancel(RequestID) override {}
};

}  // namespace nimbril
