#include "app/platform/network/qt_web_fetcher.h"

#include "app/platform/network/curl_http_client.h"
#include "app/platform/network/service_address.h"

namespace nimbril {

QtWebFetcher::QtWebFetcher(QObject* parent) : QObject(parent), m_client(*new CurlHttpClient(this)) {}

QtWebFetcher::QtWebFetcher(HttpClient& client, QObject* parent) : QObject(parent), m_client(client) {}

void QtWebFetcher::get(const std::string& url, Done done) {
    if (!isServiceAddress(url)) {
        done(std::nullopt);
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = kTimeoutMilliseconds / 1000.0;
    m_client.get(std::move(request), [done = std::move(done)](HttpAnswer answer) {
        if (answer.ok())
            done(std::move(answer.body));
        else
            done(std::nullopt);
    });
}

}  // namespace nimbril
