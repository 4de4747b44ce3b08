#pragma once
// What the QtNetwork backends share: no cookies, the transfer time-out in Qt's units, and how
// Qt's reply errors read as this platform's HTTP failures.

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>

#include <algorithm>
#include <cmath>

#include "app/platform/network/http_client.h"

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

struct TransferFailure {
    HttpError kind;
    const char* phrase;
};

// The failures that Qt reports for a transfer; an HTTP error status is an answer, not one of them.
inline TransferFailure transferFailure(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::OperationCanceledError:  // only the transfer time-out aborts a reply on its own
        case QNetworkReply::TimeoutError:
            return {HttpError::timeout, "timed out"};
        case QNetworkReply::ConnectionRefusedError:
            return {HttpError::noConnection, "connection refused"};
        case QNetworkReply::HostNotFoundError:
            return {HttpError::noConnection, "host not found"};
        case QNetworkReply::RemoteHostClosedError:
            return {HttpError::noConnection, "the server closed the connection"};
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            return {HttpError::noConnection, "no network"};
        case QNetworkReply::SslHandshakeFailedError:
            return {HttpError::other, "the secure connection failed"};
        case QNetworkReply::InsecureRedirectError:
            return {HttpError::other, "redirected to another site"};
        case QNetworkReply::TooManyRedirectsError:
            return {HttpError::other, "too many redirects"};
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
