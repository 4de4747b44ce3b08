#pragma once
// What the QtNetwork backends share: no cookies, the transfer time-out in Qt's units, and how
// Qt's reply errors read as this platform's HTTP failures.

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>

#include <algorithm>
#include <cmath>

#include "app/platform/network/http_client.h"
#include "app/platform/network/transfer_failure.h"

namespace nimbril {

// Keeps nothing a server sets and sends nothing on its own.
class NoCookies final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// QNetworkRequest counts in int milliseconds; a day is beyond any wait asked for here.
inline int transferTimeoutMilliseconds(double seconds) {
    if (!(seconds > 0)) seconds = HttpRequest::kDefaultTimeoutSeconds;
    return static_cast<int>(std::ceil(std::min(seconds, 86400.0) * 1000));
}

// The failures that Qt reports for a transfer; an HTTP error status is an answer, not one of them.
// A name that did not resolve or a connection that could not start counts as no network while
// the network reports itself down.
inline TransferFailure transferFailure(QNetworkReply::NetworkError error, const TransferTrouble& trouble = {}) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            if (trouble.offline) return {HttpError::noConnection, "no network"};
            break;
        default:
            break;
    }
    switch (error) {
        case QNetworkReply::OperationCanceledError:  // only the transfer time-out aborts a reply on its own
        case QNetworkReply::TimeoutError:
            return {HttpError::timeout, "timed out"};
        case QNetworkReply::ConnectionRefusedError:
            return {HttpError::cannotConnect, "connection refused"};
        case QNetworkReply::HostNotFoundError:
            return {HttpError::hostNotFound, "host not found"};
        case QNetworkReply::RemoteHostClosedError:
            return {HttpError::connectionLost, "the server closed the connection"};
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return {HttpError::noConnection, "no network"};
        case QNetworkReply::SslHandshakeFailedError:
            if (trouble.certificate) return {HttpError::certificate, "the certificate is not trusted"};
            return {HttpError::secureConnection, "the secure connection failed"};
        case QNetworkReply::InsecureRedirectError:
            if (trouble.noLessSafeRedirects) return {HttpError::other, "redirected from https to http"};
            return {HttpError::other, "redirected to another site"};
        case QNetworkReply::TooManyRedirectsError:
            return {HttpError::redirectLoop, "too many redirects"};
        case QNetworkReply::ProtocolUnknownError:
            return {HttpError::badAddress, "not a web address"};
        case QNetworkReply::ProtocolFailure:
            return {HttpError::notHttp, "not a valid HTTP answer"};
        case QNetworkReply::AuthenticationRequiredError:
            return {HttpError::loginRequired, "a login is required"};
        default:
            return {HttpError::other, "network error"};
    }
}

// Qt names an HTTP error status as an error of the content (2xx codes) or the server (4xx codes).
inline bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 301 && code <= 399) || (code >= 401 && code <= 499);
}

}  // namespace nimbril
