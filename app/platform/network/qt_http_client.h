#pragma once

#include "app/platform/network/http_client.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

#include <unordered_map>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace nimbril {

class NetworkReachability;

// HTTP over QNetworkAccessManager on the thread that owns the client. Nothing is cached, and no
// cookie is kept or sent but those a request names itself. Redirects follow the request's rule
// (same origin unless it asks otherwise); the client follows no-less-safe redirects itself, so
// that credentials in a request's headers stay with the first request's origin. Every request
// ends within its time limit from its start, however slowly its answer trickles in, and holds at
// most its body cap and one read. Only http and https addresses go out. Answers never come from inside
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
        QNetworkAccessManager* network = nullptr;
        Done done;
        // What a followed redirect sends again: the method, body and headers as they stand now.
        HttpRequest request;
        QUrl origin;  // the first request's address
        int redirects = 0;
        bool credentialsDropped = false;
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
    // Sends the request's next hop to `url` and listens to its reply.
    void send(RequestID id, Pending& pending, const QUrl& url);
    // A no-less-safe redirect's next hop; false when the answer is no redirect to follow.
    bool followRedirect(RequestID id, Pending& pending);
    void received(RequestID id);
    void finished(RequestID id);
    // Answers the request, once: later signals of its reply find nothing.
    void finish(RequestID id, HttpAnswer answer);

    const NetworkReachability* m_reachability;
    std::unordered_map<RequestID, Pending> m_pending;
    RequestID m_next = 1;
};

}  // namespace nimbril
