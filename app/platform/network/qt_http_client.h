#pragma once

#include "app/platform/network/http_client.h"

#include <QElapsedTimer>
#include <QObject>

#include <unordered_map>

class QNetworkReply;
class QTimer;

namespace nimbril {

class NetworkReachability;

// HTTP over QNetworkAccessManager on the thread that owns the client. Nothing is cached, and no
// cookie is kept or sent but those a request names itself. Redirects follow the request's rule
// (same origin unless it asks otherwise), so credentials in a request's headers never reach
// another site unasked. Only http and https addresses go out. Answers never come from inside
// get(). Destroying the client drops every request under way without an answer. With a
// reachability, a host that does not resolve or a connection that cannot start while the network
// is down is no connection rather than the host's fault (this computer's own addresses excepted).
class QtHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr, const NetworkReachability* reachability = nullptr);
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
        bool truncatesAtCap = false;
        bool noLessSafeRedirects = false;
        bool certificateRefused = false;
        QElapsedTimer clock;
        QTimer* wholeTransfer = nullptr;  // the limit on the whole transfer, if any
    };

    // The status, headers and address of the reply's answer, with the body read so far.
    static HttpAnswer answerOf(QNetworkReply* reply, Pending& pending);
    void received(RequestID id);
    void finished(RequestID id);
    // Answers the request, once: later signals of its reply find nothing.
    void finish(RequestID id, HttpAnswer answer);

    const NetworkReachability* m_reachability;
    std::unordered_map<RequestID, Pending> m_pending;
    RequestID m_next = 1;
};

}  // namespace nimbril
