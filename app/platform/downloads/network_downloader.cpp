#include "app/platform/downloads/network_downloader.h"

#include <algorithm>
#include <limits>

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "app/platform/scheduler.h"

namespace nimbril {

namespace {

// One transfer: collects the body within the limits and answers once.
class Transfer final : public QObject {
public:
    Transfer(QNetworkReply* reply, const DownloadLimits& limits, Downloader::Done done)
        : QObject(reply), m_reply(reply), m_maxBytes(limits.maxBytes), m_done(std::move(done)) {
        const double seconds = Scheduler::clampDelay(limits.timeoutSeconds);
        const double milliseconds = std::min(seconds * 1000.0, double(std::numeric_limits<int>::max()));
        QTimer::singleShot(static_cast<int>(milliseconds), this, [this] { abandon(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toULongLong() > m_maxBytes) abandon();
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] { take(); });
        connect(reply, &QNetworkReply::finished, this, [this] { finish(); });
    }

private:
    void take() {
        if (m_abandoned) return;
        m_body += m_reply->readAll().toStdString();
        if (m_body.size() > m_maxBytes) abandon();
    }

    void finish() {
        if (m_abandoned) return;
        take();
        if (m_abandoned) return;
        // Any answer that arrived counts, whatever its status; a failed transfer has none.
        const bool arrived = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                             m_reply->error() != QNetworkReply::OperationCanceledError;
        answer(arrived ? std::optional<std::string>(std::move(m_body)) : std::nullopt);
    }

    void abandon() {
        if (m_abandoned) return;
        m_abandoned = true;
        m_body.clear();
        answer(std::nullopt);
        m_reply->abort();
    }

    void answer(std::optional<std::string> body) {
        if (!m_done) return;
        Downloader::Done done = std::move(m_done);
        m_done = nullptr;
        m_reply->deleteLater();
        done(std::move(body));
    }

    QNetworkReply* m_reply;
    std::size_t m_maxBytes;
    Downloader::Done m_done;
    std::string m_body;
    bool m_abandoned = false;
};

}  // namespace

NetworkDownloader::NetworkDownloader(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_network(network ? network : new QNetworkAccessManager(this)) {}

void NetworkDownloader::get(const std::string& url, const DownloadLimits& limits, Done done) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty()) {
        // Answered from the event loop, as every other answer is.
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    new Transfer(m_network->get(request), limits, std::move(done));
}

}  // namespace nimbril
