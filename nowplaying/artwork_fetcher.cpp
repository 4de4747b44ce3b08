#include "nowplaying/artwork_fetcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/newest_entries.h"

namespace nimbril::nowplaying {

ArtworkFetcher::ArtworkFetcher(ArtworkLimits limits, QObject* parent) : QObject(parent), m_limits(limits) {}

void ArtworkFetcher::fetch(const std::string& url, const std::filesystem::path& file,
                           std::function<void(const std::optional<std::filesystem::path>&)> done) {
    if (!m_pending.insert(file).second) return;
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setTransferTimeout(m_limits.seconds * 1000);
    QNetworkReply* reply = m_network.get(request);
    auto body = std::make_shared<QByteArray>();
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_limits.seconds * 1000);
    const qint64 maxBytes = m_limits.bytes;
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body, maxBytes] {
        body->append(reply->readAll());
        if (body->size() > maxBytes) reply->abort();
    });
    const std::size_t kept = m_limits.keptFiles;
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, file, maxBytes, kept, done = std::move(done)] {
        reply->deleteLater();
        m_pending.erase(file);
        if (reply->isOpen()) body->append(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool whole =
            reply->error() == QNetworkReply::NoError && status == 200 && !body->isEmpty() && body->size() <= maxBytes;
        if (!whole || !writeFileAtomically(file, std::string_view(body->constData(), std::size_t(body->size()))).ok()) {
            done(std::nullopt);
            return;
        }
        keepNewestEntries(file.parent_path(), kept);
        done(file);
    });
}

}  // namespace nimbril::nowplaying
