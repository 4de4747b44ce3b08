#include "app/platform/network/qt_web_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace nimbril {

QtWebFetcher::QtWebFetcher(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

void QtWebFetcher::get(const std::string& url, Done done) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty()) {
        done(std::nullopt);
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kTimeoutMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        // Any answer that arrived counts, whatever its status; a failed transfer has none.
        const bool arrived = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (!arrived) {
            done(std::nullopt);
            return;
        }
        done(reply->readAll().toStdString());
    });
}

}  // namespace nimbril
