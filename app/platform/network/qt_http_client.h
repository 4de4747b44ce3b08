#pragma once

#include "app/platform/network/http_client.h"

#include <QObject>

#include <unordered_map>

class QNetworkReply;

namespace nimbril {

// HTTP over QNetworkAccessManager on the thread that owns the client. Nothing is cached, and no
// cookie is kept or sent but those a request names itself. Redirects are followed only within
// the same origin (scheme, host and port), so credentials in a request's headers never reach
// another site. Only http and https addresses go out. Answers never come from inside get().
// Destroying the client drops every request under way without an answer.
class QtHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);
    ~QtHttpClient() override;

    RequestID get(HttpRequest request, Done done) override;
    void cancel(RequestID id) override;

private:
    struct Pending {
        QNetworkReply* reply = nullptr;
        Done done;
        std::string body;
        std::size_t bodyCap = 0;
        std::string address;  // as errors show it
    };

    void received(RequestID id);
    void finished(RequestID id);
    // Answers the request, once: later signals of its reply find nothing.
    void finish(RequestID id, HttpAnswer answer);

    std::unordered_map<RequestID, Pending> m_pending;
    RequestID m_next = 1;
};

}  // namespace nimbril
