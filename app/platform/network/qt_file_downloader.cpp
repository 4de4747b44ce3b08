#include "app/platform/network/qt_file_downloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "app/base/write_all.h"
#include "app/platform/network/qt_request_rules.h"

namespace nimbril {
namespace {

FileDownloadAnswer failure(HttpError error, const std::string& phrase, const std::string& address) {
    return FileDownloadAnswer{0, error, phrase + " (" + address + ")"};
}

// One transfer: writes what arrives and answers once.
class Transfer final : public QObject {
public:
    Transfer(QNetworkReply* reply, int fd, FileDownload download, FileDownloader::Done done)
        : QObject(reply),
          m_reply(reply),
          m_fd(fd),
          m_maxBytes(download.maxBytes),
          m_address(addressForErrors(download.url)),
          m_done(std::move(done)) {
        // Qt holds no more than this ahead of the file while the event loop is busy.
        reply->setReadBufferSize(256 * 1024);
        connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
            if (target.scheme() == QStringLiteral("https"))
                emit m_reply->redirectAllowed();
            else
                answer(failure(HttpError::other, "redirected to an address that is not https", m_address));
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            bool known = false;
            const qulonglong length = m_reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
            if (known && length > m_maxBytes)
                answer(failure(HttpError::tooLarge, "the answer is too large", m_address));
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] { take(); });
        connect(reply, &QNetworkReply::finished, this, [this] { finish(); });
    }
    ~Transfer() override { closeFile(); }

private:
    void take() {
        if (!m_done) return;
        // One byte more than may still come is enough to know the body is too large.
        const std::uint64_t room = std::min<std::uint64_t>(m_maxBytes - m_written, 1u << 30);
        const QByteArray chunk = m_reply->read(static_cast<qint64>(room) + 1);
        if (m_written + static_cast<std::uint64_t>(chunk.size()) > m_maxBytes) {
            answer(failure(HttpError::tooLarge, "the answer is too large", m_address));
            return;
        }
        if (!writeAll(m_fd, std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())))) {
            answer(failure(HttpError::other, "the file can’t be written", m_address));
            return;
        }
        m_written += static_cast<std::uint64_t>(chunk.size());
    }

    void finish() {
        while (m_done && m_reply->bytesAvailable() > 0) take();
        if (!m_done) return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = m_reply->error();
        if (error == QNetworkReply::NoError || (status.isValid() && isStatusError(error))) {
            answer(FileDownloadAnswer{status.toInt(), HttpError::none, {}});
            return;
        }
        const TransferFailure failed = transferFailure(error);
        answer(failure(failed.kind, failed.phrase, m_address));
    }

    void closeFile() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

    void answer(FileDownloadAnswer answer) {
        if (!m_done) return;
        // A failure along the way still tells what the server answered, when it had.
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (answer.status == 0 && status.isValid()) answer.status = status.toInt();
        FileDownloader::Done done = std::move(m_done);
        m_done = nullptr;
        closeFile();
        m_reply->disconnect(this);
        m_reply->abort();
        // The transfer's own manager goes with it, and with the manager its connection, which
        // would otherwise go on reading an abandoned body and hold up later downloads.
        m_reply->manager()->deleteLater();
        done(std::move(answer));
    }

    QNetworkReply* m_reply;
    int m_fd;
    std::uint64_t m_maxBytes;
    std::uint64_t m_written = 0;
    std::string m_address;
    FileDownloader::Done m_done;
};

}  // namespace

QtFileDownloader::QtFileDownloader(QObject* parent) : QObject(parent) {}

QtFileDownloader::~QtFileDownloader() {
    // The managers, with their replies and transfers, go with the downloader; none answers any more.
    for (QNetworkAccessManager* network : findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly)) {
        for (QNetworkReply* reply : network->findChildren<QNetworkReply*>()) {
            for (QObject* transfer : reply->children()) reply->disconnect(transfer);
            reply->abort();
        }
    }
}

void QtFileDownloader::download(FileDownload download, Done done) {
    const std::string address = addressForErrors(download.url);
    const QUrl url(QString::fromStdString(download.url), QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
    const int fd = web ? ::open(download.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    if (fd < 0) {
        // Answered from the event loop, as every other answer is.
        const FileDownloadAnswer refused =
            failure(HttpError::other, web ? "the file can’t be made" : "not a web address", address);
        QTimer::singleShot(0, this, [done = std::move(done), refused] { done(refused); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMilliseconds(download.timeoutSeconds));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A manager of its own: an abandoned transfer's connection is closed with it.
    auto* network = new QNetworkAccessManager(this);
    network->setCookieJar(new NoCookies(network));
    new Transfer(network->get(request), fd, std::move(download), std::move(done));
}

}  // namespace nimbril
