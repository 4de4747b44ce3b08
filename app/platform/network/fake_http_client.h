#pragma once

#include "app/platform/network/http_client.h"

#include <map>
#include <string>
#include <vector>

namespace nimbril {

// An HTTP client for tests: answers recorded by address (status, headers, body, the address it
// came from, truncation and time, as the test scripts them), every request kept as it was asked.
// It answers at once, from inside get(), unless it holds answers; then they wait for release().
// An address with no recorded answer gets noConnection; a request the real client refuses is
// refused here too.
class FakeHttpClient final : public HttpClient {
public:
    void answer(const std::string& url, HttpAnswer answer) { m_answers[url] = std::move(answer); }
    void holdAnswers() { m_holding = true; }
    // Answers every held request, oldest first, and answers at once again.
    void release();

    RequestID get(HttpRequest request, Done done) override;
    void cancel(RequestID id) override;

    // Every request asked for, in order, cancelled ones included.
    const std::vector<HttpRequest>& requests() const { return m_requests; }
    std::size_t heldCount() const { return m_held.size(); }

private:
    HttpAnswer answerFor(const HttpRequest& request) const;

    std::map<std::string, HttpAnswer> m_answers;
    std::vector<HttpRequest> m_requests;
    std::map<RequestID, std::pair<HttpRequest, Done>> m_held;
    RequestID m_next = 1;
    bool m_holding = false;
};

}  // namespace nimbril
