#include "app/platform/network/qt_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "app/platform/network/qt_request_rules.h"

namespace nimbril {
namespace {

std::string withAddress(const char* what, const std::string& address) {
    return std::string(what) + " (" + address + ")";
}

}  // namespace

QtHttpClient::QtHttpClient(QObject* parent) : QObject(parent) {}

QtHttpClient::~QtHttpClient() {
    for (auto& [id, pending] : m_pending) {
        if (!pending.reply) continue;
        pending.reply->disconnect(this);
        pending.reply->abort();
    }
    m_pending.clear();
}

HttpClient::RequestID QtHttpClient::get(HttpRequest request, Done done) {
    const RequestID id = m_next++;
    Pending pending{nullptr, std::move(done), {}, request.bodyCap, addressForErrors(request.url)};
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    std::string refusal = refusalOf(request);
    if (refusal.empty() && !url.isValid()) refusal = "not a web address";
    if (!refusal.empty()) {
        m_pending.emplace(id, std::move(pending));
        QTimer::singleShot(0, this, [this, id, text = withAddress(refusal.c_str(), m_pending[id].address)] {
            finish(id, HttpAnswer::failure(HttpError::other, text));
        });
        return id;
    }

    QNetworkRequest outgoing(url);
    outgoing.setTransferTimeout(transferTimeoutMilliseconds(request.timeoutSeconds));
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    // A manager of its own: a body cut off at its cap, or a cancelled request, takes its
    // connection with it instead of leaving it reading a body nobody wants, which would hold up
    // the next requests to that server.
    auto* network = new QNetworkAccessManager(this);
    network->setCookieJar(new NoCookies(network));
    QNetworkReply* reply = request.postBody ? network->post(outgoing, QByteArray::fromStdString(*request.postBody))
                                            : network->get(outgoing);
    pending.reply = reply;
    m_pending.emplace(id, std::move(pending));
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply] {
        bool known = false;
        const qulonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
        const auto found = m_pending.find(id);
        if (known && found != m_pending.end() && length > found->second.bodyCap)
            finish(id, HttpAnswer::failure(HttpError::tooLarge,
                                           withAddress("the answer is too large", found->second.address)));
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, id] { received(id); });
    connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
    return id;
}

void QtHttpClient::cancel(RequestID id) {
    if (m_pending.find(id) == m_pending.end()) return;
    finish(id, HttpAnswer::failure(HttpError::cancelled, "cancelled"));
}

void QtHttpClient::received(RequestID id) {
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    Pending& pending = found->second;
    // A transfer that timed out is closed already and has nothing more to read.
    if (!pending.reply->isOpen()) return;
    const QByteArray chunk = pending.reply->readAll();
    if (pending.body.size() + static_cast<std::size_t>(chunk.size()) > pending.bodyCap) {
        finish(id, HttpAnswer::failure(HttpError::tooLarge, withAddress("the answer is too large", pending.address)));
        return;
    }
    pending.body.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
}

void QtHttpClient::finished(RequestID id) {
    received(id);
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    QNetworkReply* reply = found->second.reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    HttpAnswer answer;
    if (error == QNetworkReply::NoError || (status.isValid() && isStatusError(error))) {
        answer.status = status.toInt();
        answer.body = std::move(found->second.body);
        for (const auto& [name, value] : reply->rawHeaderPairs())
            answer.headers.emplace_back(name.toStdString(), value.toStdString());
    } else {
        const TransferFailure failure = transferFailure(error);
        answer = HttpAnswer::failure(failure.kind, withAddress(failure.phrase, found->second.address));
        // A redirect that was not followed is the server's answer all the same.
        if (error == QNetworkReply::InsecureRedirectError) answer.status = status.toInt();
    }
    finish(id, std::move(answer));
}

void QtHttpClient::finish(RequestID id, HttpAnswer answer) {
    auto node = m_pending.extract(id);
    if (node.empty()) return;
    if (QNetworkReply* reply = node.mapped().reply) {
        reply->disconnect(this);
        reply->abort();
        reply->manager()->deleteLater();
    }
    if (node.mapped().done) node.mapped().done(std::move(answer));
}

}  // namespace nimbril
