#include "nowplaying/artwork_fetcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "app/platform/files/atomic_file.h"

namespace nimbril::nowplaying {

ArtworkFetcher::ArtworkFetcher(QObject* parent) : QObject(parent) {}

void ArtworkFetcher::fetch(const std::string& url, const std::filesystem::path& file,
                           std::function<void(const std::filesystem::path&)> done) {
    if (!m_pending.insert(file).second) return;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setTransferTimeout(kMaxSeconds * 1000);
    QNetworkReply* reply = m_network.get(request);
    auto body = std::make_shared<QByteArray>();
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(kMaxSeconds * 1000);
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body] {
        body->append(reply->readAll());
        if (body->size() > kMaxBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, file, done = std::move(done)] {
        reply->deleteLater();
        m_pending.erase(file);
        body->append(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200 || body->isEmpty() || body->size() > kMaxBytes)
            return;
        if (!writeFileAtomically(file, std::string_view(body->constData(), std::size_t(body->size()))).ok()) return;
        done(file);
    });
}

}  // namespace nimbril::nowplaying
