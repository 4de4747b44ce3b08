#include "app/platform/network/fake_http_client.h"

namespace nimbril {

HttpAnswer FakeHttpClient::answerFor(const HttpRequest& request) const {
    if (std::string refusal = refusalOf(request); !refusal.empty())
        return HttpAnswer::failure(HttpError::other, std::move(refusal));
    const std::string& url = request.url;
    const auto found = m_answers.find(url);
    if (found != m_answers.end()) {
        HttpAnswer answer = found->second;
        // An answer came from where it was asked for unless the test says it was redirected.
        if (answer.status != 0 && answer.effectiveUrl.empty()) answer.effectiveUrl = url;
        return answer;
    }
    return HttpAnswer::failure(HttpError::noConnection, "no answer recorded for " + addressForErrors(url));
}

HttpClient::RequestID FakeHttpClient::get(HttpRequest request, Done done) {
    const RequestID id = m_next++;
    m_requests.push_back(request);
    if (m_holding) {
        m_held.emplace(id, std::make_pair(std::move(request), std::move(done)));
        return id;
    }
    if (done) done(answerFor(request));
    return id;
}

void FakeHttpClient::cancel(RequestID id) {
    const auto found = m_held.find(id);
    if (found == m_held.end()) return;
    Done done = std::move(found->second.second);
    m_held.erase(found);
    if (done) done(HttpAnswer::failure(HttpError::cancelled, "cancelled"));
}

void FakeHttpClient::release() {
    m_holding = false;
    // One at a time: an answer may cancel or add requests.
    while (!m_held.empty()) {
        auto node = m_held.extract(m_held.begin());
        if (node.mapped().second) node.mapped().second(answerFor(node.mapped().first));
    }
}

}  // namespace nimbril
