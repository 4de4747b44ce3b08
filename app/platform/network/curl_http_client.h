#pragma once

#include "app/platform/network/http_client.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

namespace nimbril {

class CurlTransfers;
class NetworkReachability;
struct CurlHopEnd;

// HTTP over libcurl, answered on the thread that owns the client. The transfers run on a thread
// of their own (see CurlTransfers), so nothing here waits on the network: every request ends
// within its time limit from its start however slowly its answer trickles in, an answer whose
// head grows past the head limit or whose body (unpacked) passes the cap ends as too large, and
// a request that ends drops its connection at once. Nothing is cached, and no cookie is kept or
// sent but those a request names itself. Redirects follow the request's rule (same origin unless
// it asks otherwise), hop by hop, so that credentials in a request's headers stay with the first
// request's origin. Only http and https addresses go out. Answers never come from inside get().
// Destroying the client drops every request under way without an answer. With a reachability, a
// host that does not resolve or a connection that cannot start while the network is down is no
// connection rather than the host's fault (this computer's own addresses excepted).
class CurlHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit CurlHttpClient(QObject* parent = nullptr, const NetworkReachability* reachability = nullptr);
    ~CurlHttpClient() override;

    RequestID get(HttpRequest request, Done done) override;
    void cancel(RequestID id) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Done done;
        // What the next hop sends: the method, body and headers as they stand now.
        HttpRequest request;
        std::string origin;  // the first request's address
        int redirects = 0;
        bool credentialsDropped = false;
        std::string address;  // as errors show it
        Clock::time_point started;
        Clock::time_point deadline;
        double standstillSeconds = 0;
    };

    // The transfers, made on the first request; none when libcurl can't be loaded.
    CurlTransfers* transfers();
    void send(RequestID id, Pending& pending);
    void arrived(RequestID id, CurlHopEnd ending);
    // Sends the redirect's next hop, or answers the refusal to follow it; false when the answer
    // is no redirect to follow.
    bool followRedirect(RequestID id, Pending& pending, const CurlHopEnd& ending);
    HttpAnswer failureOf(const Pending& pending, const CurlHopEnd& ending) const;
    // Answers the request, once: a later report of its transfer finds nothing.
    void finish(RequestID id, HttpAnswer answer);
    // Answers at the next turn of the event loop.
    void finishLater(RequestID id, HttpAnswer answer);

    const NetworkReachability* m_reachability;
    std::unordered_map<RequestID, Pending> m_pending;
    RequestID m_next = 1;
    std::string m_loadError;
    std::unique_ptr<CurlTransfers> m_transfers;
};

}  // namespace nimbril
