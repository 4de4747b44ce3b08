#include "app/platform/network/curl_failure.h"

namespace nimbril {

TransferFailure curlFailure(CURLcode code, bool offline) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            if (offline) return {HttpError::noConnection, "no network"};
            break;
        default:
            break;
    }
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return {HttpError::timeout, "timed out"};
        case CURLE_COULDNT_CONNECT:
            return {HttpError::cannotConnect, "connection refused"};
        case CURLE_COULDNT_RESOLVE_HOST:
            return {HttpError::hostNotFound, "host not found"};
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return {HttpError::connectionLost, "the server closed the connection"};
        case CURLE_COULDNT_RESOLVE_PROXY:
            return {HttpError::noConnection, "no network"};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return {HttpError::certificate, "the certificate is not trusted"};
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return {HttpError::secureConnection, "the secure connection failed"};
        case CURLE_TOO_MANY_REDIRECTS:
            return {HttpError::redirectLoop, "too many redirects"};
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return {HttpError::badAddress, "not a web address"};
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_BAD_CONTENT_ENCODING:
            return {HttpError::notHttp, "not a valid HTTP answer"};
        case CURLE_LOGIN_DENIED:
        case CURLE_AUTH_ERROR:
            return {HttpError::loginRequired, "a login is required"};
        default:
            return {HttpError::other, "network error"};
    }
}

}  // namespace nimbril
