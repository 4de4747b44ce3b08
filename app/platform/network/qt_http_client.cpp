#include "app/platform/network/qt_http_client.h"

#include "app/base/ascii.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/platform/network/network_reachability.h"
#include "app/platform/network/qt_request_rules.h"

namespace nimbril {
namespace {

// Qt's own limit on the redirects it follows.
constexpr int kMaxRedirects = 50;
// How much of a body Qt may hold before this client reads it: a fast answer cannot pile up far
// beyond its cap while the event loop is busy.
constexpr qint64 kReadBufferBytes = 256 * 1024;

std::string withAddress(const char* what, const std::string& address) {
    return std::string(what) + " (" + address + ")";
}

QNetworkReply* sendOne(QNetworkAccessManager& network, const QNetworkRequest& outgoing, const HttpRequest& request) {
    const std::string& method = request.method;
    if (method.empty())
        return request.postBody ? network.post(outgoing, QByteArray::fromStdString(*request.postBody))
                                : network.get(outgoing);
    if (!request.postBody && method == "GET") return network.get(outgoing);
    if (!request.postBody && method == "HEAD") return network.head(outgoing);
    return network.sendCustomRequest(outgoing, QByteArray::fromStdString(method),
                                     QByteArray::fromStdString(request.postBody.value_or("")));
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const int defaultPort = a.scheme() == QStringLiteral("https") ? 443 : 80;
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(defaultPort) == b.port(defaultPort);
}

// The headers that carry credentials for one site, as curl -L and browsers drop them.
bool carriesCredentials(std::string_view name) {
    const auto is = [name](std::string_view other) { return asciiEqualsIgnoringCase(name, other); };
    return is("authorization") || is("cookie") || is("proxy-authorization");
}

bool describesBody(std::string_view name) { return asciiLowercased(name).starts_with("content-"); }

}  // namespace

QtHttpClient::QtHttpClient(QObject* parent, const NetworkReachability* reachability)
    : QObject(parent), m_reachability(reachability) {}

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
    Pending pending;
    pending.done = std::move(done);
    pending.bodyCap = request.bodyCap;
    pending.address = addressForErrors(request.url);
    pending.truncatesAtCap = request.truncatesAtCap;
    pending.noLessSafeRedirects = request.redirects == HttpRequest::Redirects::noLessSafe;
    pending.clock.start();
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

    // A manager of its own: a body cut off at its cap, or a cancelled request, takes its
    // connection with it instead of leaving it reading a body nobody wants, which would hold up
    // the next requests to that server.
    auto* network = new QNetworkAccessManager(this);
    network->setCookieJar(new NoCookies(network));
    pending.network = network;
    pending.origin = url;
    const bool limitsWhole = request.wholeTransferSeconds && *request.wholeTransferSeconds > 0;
    const double wholeSeconds = limitsWhole ? *request.wholeTransferSeconds : request.timeoutSeconds;
    pending.request = std::move(request);
    // The limit counts from the start: an answer that trickles in never stands still long
    // enough for the standstill time-out alone to end it.
    pending.wholeTransfer = new QTimer(network);
    pending.wholeTransfer->setSingleShot(true);
    // A coarse timer may end the transfer a little before its time.
    pending.wholeTransfer->setTimerType(Qt::PreciseTimer);
    connect(pending.wholeTransfer, &QTimer::timeout, this, [this, id] {
        const auto found = m_pending.find(id);
        if (found != m_pending.end())
            finish(id, HttpAnswer::failure(HttpError::timeout, withAddress("timed out", found->second.address)));
    });
    pending.wholeTransfer->start(transferTimeoutMilliseconds(wholeSeconds));
    Pending& placed = m_pending.emplace(id, std::move(pending)).first->second;
    send(id, placed, url);
    return id;
}

void QtHttpClient::send(RequestID id, Pending& pending, const QUrl& url) {
    const HttpRequest& request = pending.request;
    QNetworkRequest outgoing(url);
    outgoing.setTransferTimeout(transferTimeoutMilliseconds(request.timeoutSeconds));
    // No-less-safe redirects are followed here, hop by hop, so that each hop's headers can be
    // chosen; Qt would copy every header onto every hop.
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, pending.noLessSafeRedirects
                                                                        ? QNetworkRequest::ManualRedirectPolicy
                                                                        : QNetworkRequest::SameOriginRedirectPolicy);
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : request.headers) {
        if (pending.credentialsDropped && carriesCredentials(name)) continue;
        outgoing.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    QNetworkReply* reply = sendOne(*pending.network, outgoing, request);
    reply->setReadBufferSize(kReadBufferBytes);
    pending.reply = reply;
    pending.body.clear();
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply] {
        bool known = false;
        const qulonglong length = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
        const auto found = m_pending.find(id);
        if (known && found != m_pending.end() && found->second.reply == reply && !found->second.truncatesAtCap &&
            length > found->second.bodyCap)
            finish(id, HttpAnswer::failure(HttpError::tooLarge,
                                           withAddress("the answer is too large", found->second.address)));
    });
#if QT_CONFIG(ssl)
    connect(reply, &QNetworkReply::sslErrors, this, [this, id](const QList<QSslError>& errors) {
        const auto found = m_pending.find(id);
        if (found != m_pending.end() && !errors.isEmpty()) found->second.certificateRefused = true;
    });
#endif
    connect(reply, &QNetworkReply::readyRead, this, [this, id] { received(id); });
    connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
}

bool QtHttpClient::followRedirect(RequestID id, Pending& pending) {
    QNetworkReply* reply = pending.reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const QByteArray location = reply->rawHeader("Location");
    if (!redirect || location.isEmpty()) return false;
    const QUrl target = reply->url().resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme();
    HttpAnswer refused;
    if (!target.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        refused =
            HttpAnswer::failure(HttpError::badAddress, withAddress("redirected to no web address", pending.address));
    else if (reply->url().scheme() == QStringLiteral("https") && scheme == QStringLiteral("http"))
        refused = HttpAnswer::failure(HttpError::other, withAddress("redirected from https to http", pending.address));
    else if (pending.redirects >= kMaxRedirects)
        refused = HttpAnswer::failure(HttpError::redirectLoop, withAddress("too many redirects", pending.address));
    if (refused.error != HttpError::none) {
        // A redirect that was not followed is the server's answer all the same.
        refused.status = status;
        finish(id, std::move(refused));
        return true;
    }
    ++pending.redirects;
    // Once the chain has left the first origin its credentials stay behind, even on the way back.
    if (!sameOrigin(target, pending.origin)) pending.credentialsDropped = true;
    HttpRequest& request = pending.request;
    const bool toGet = (status == 303 && request.method != "HEAD") ||
                       ((status == 301 || status == 302) &&
                        (request.method == "POST" || (request.method.empty() && request.postBody)));
    if (toGet) {
        request.method = "GET";
        request.postBody.reset();
        std::erase_if(request.headers, [](const auto& header) { return describesBody(header.first); });
    }
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    send(id, pending, target);
    return true;
}

void QtHttpClient::cancel(RequestID id) {
    if (m_pending.find(id) == m_pending.end()) return;
    finish(id, HttpAnswer::failure(HttpError::cancelled, "cancelled"));
}

HttpAnswer QtHttpClient::answerOf(QNetworkReply* reply, Pending& pending) {
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = std::move(pending.body);
    for (const auto& [name, value] : reply->rawHeaderPairs())
        answer.headers.emplace_back(name.toStdString(), value.toStdString());
    answer.effectiveUrl = reply->url().toString(QUrl::FullyEncoded).toStdString();
    return answer;
}

void QtHttpClient::received(RequestID id) {
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    Pending& pending = found->second;
    // A transfer that timed out is closed already and has nothing more to read.
    if (!pending.reply->isOpen()) return;
    const std::size_t room = pending.bodyCap - std::min(pending.bodyCap, pending.body.size());
    // Never more than one byte past the cap: that byte is enough to know the body is too long.
    const qint64 wanted = std::min<qint64>(pending.reply->bytesAvailable(),
                                           static_cast<qint64>(std::min<std::size_t>(room, 1u << 30)) + 1);
    const QByteArray chunk = pending.reply->read(wanted);
    if (pending.truncatesAtCap && static_cast<std::size_t>(chunk.size()) >= room) {
        // A body that reaches the cap is cut there, even one that would have ended exactly at it.
        pending.body.append(chunk.constData(), room);
        HttpAnswer answer = answerOf(pending.reply, pending);
        answer.truncated = true;
        finish(id, std::move(answer));
        return;
    }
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
    Pending& pending = found->second;
    if (pending.noLessSafeRedirects && followRedirect(id, pending)) return;
    QNetworkReply* reply = pending.reply;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    HttpAnswer answer;
    if (error == QNetworkReply::NoError || (status.isValid() && isStatusError(error))) {
        answer = answerOf(reply, pending);
    } else {
        TransferTrouble trouble;
        // This computer is reachable without any network: a refusal there is the server's.
        const QString host = reply->url().host();
        const bool loopback = host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
        trouble.offline = m_reachability && !loopback && !m_reachability->isUp();
        trouble.certificate = pending.certificateRefused;
        trouble.noLessSafeRedirects = pending.noLessSafeRedirects;
        const TransferFailure failure = transferFailure(error, trouble);
        answer = HttpAnswer::failure(failure.kind, withAddress(failure.phrase, pending.address));
        // A redirect that was not followed is the server's answer all the same.
        if (error == QNetworkReply::InsecureRedirectError) answer.status = status.toInt();
    }
    finish(id, std::move(answer));
}

void QtHttpClient::finish(RequestID id, HttpAnswer answer) {
    auto node = m_pending.extract(id);
    if (node.empty()) return;
    answer.seconds = static_cast<double>(node.mapped().clock.nsecsElapsed()) / 1e9;
    if (QNetworkReply* reply = node.mapped().reply) {
        reply->disconnect(this);
        reply->abort();
    }
    if (node.mapped().network) node.mapped().network->deleteLater();
    if (node.mapped().done) node.mapped().done(std::move(answer));
}

}  // namespace nimbril
