#pragma once

#include <QObject>

#include "app/platform/network/http_client.h"
#include "app/platform/network/web_fetcher.h"

namespace nimbril {

// Fetches service addresses through an HTTP client: only an address that passes the service
// address rule (https, or http to this computer) is fetched, others are refused at once; any
// answer that arrives counts, whatever its status, and a fetch that fails or takes longer than
// the time-out answers nothing.
class QtWebFetcher final : public QObject, public WebFetcher {
    Q_OBJECT
public:
    static constexpr int kTimeoutMilliseconds = 10000;

    // With a client of its own.
    explicit QtWebFetcher(QObject* parent = nullptr);
    // Through the application's client, which must outlive it.
    explicit QtWebFetcher(HttpClient& client, QObject* parent = nullptr);

    void get(const std::string& url, Done done) override;

private:
    HttpClient& m_client;
};

}  // namespace nimbril
