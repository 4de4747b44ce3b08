#pragma once

#include <QObject>

#include "app/platform/network/web_fetcher.h"

class QNetworkAccessManager;

namespace nimbril {

// Fetches over HTTPS with the application's network access. Only https addresses are fetched,
// redirects never lead to a less safe scheme, and a fetch that takes longer than the time-out
// answers nothing.
class QtWebFetcher final : public QObject, public WebFetcher {
    Q_OBJECT
public:
    static constexpr int kTimeoutMilliseconds = 10000;

    explicit QtWebFetcher(QObject* parent = nullptr);

    void get(const std::string& url, Done done) override;

private:
    QNetworkAccessManager* m_network;
};

}  // namespace nimbril
