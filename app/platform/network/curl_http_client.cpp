#include "app/platform/network/curl_http_client.h"

#include "app/base/ascii.h"
#include "app/base/loaded_curl.h"
#include "app/base/web_address.h"
#include "app/platform/network/curl_failure.h"
#include "app/platform/network/curl_transfers.h"
#include "app/platform/network/network_reachability.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <string_view>

namespace nimbril {
namespace {

// As many redirects as Qt's client followed before this one.
constexpr int kMaxRedirects = 50;
// A day is beyond any wait asked for here.
constexpr double kLongestLimitSeconds = 86400;

std::string withAddress(const char* what, const std::string& address) {
    return std::string(what) + " (" + address + ")";
}

double limitSeconds(double seconds) {
    if (!(seconds > 0)) seconds = HttpRequest::kDefaultTimeoutSeconds;
    return std::min(seconds, kLongestLimitSeconds);
}

std::string_view defaultPort(std::string_view scheme) { return scheme == "https" ? "443" : "80"; }

bool sameOrigin(const WebAddress& a, const WebAddress& b) {
    const std::string_view aPort = a.port.empty() ? defaultPort(a.scheme) : a.port;
    const std::string_view bPort = b.port.empty() ? defaultPort(b.scheme) : b.port;
    return a.scheme == b.scheme && asciiEqualsIgnoringCase(a.host, b.host) && aPort == bPort;
}

// The headers that carry credentials for one site, as curl -L and browsers drop them.
bool carriesCredentials(std::string_view name) {
    const auto is = [name](std::string_view other) { return asciiEqualsIgnoringCase(name, other); };
    return is("authorization") || is("cookie") || is("proxy-authorization");
}

bool describesBody(std::string_view name) { return asciiLowercased(name).starts_with("content-"); }

bool isThisComputer(std::string_view url) {
    const auto address = parseWebAddress(url);
    if (!address) return false;
    QString host = QString::fromUtf8(address->host.data(), static_cast<qsizetype>(address->host.size()));
    if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

CurlHttpClient::CurlHttpClient(QObject* parent, const NetworkReachability* reachability)
    : QObject(parent), m_reachability(reachability) {}

CurlHttpClient::~CurlHttpClient() {
    // The transfers' thread ends first, so no report comes while the rest goes.
    m_transfers.reset();
}

CurlTransfers* CurlHttpClient::transfers() {
    if (m_transfers || !m_loadError.empty()) return m_transfers.get();
    const auto curl = LoadedCurl::get();
    if (!curl.ok()) {
        m_loadError = curl.error();
        return nullptr;
    }
    m_transfers = std::make_unique<CurlTransfers>(*curl.value(), [this](CurlTransfers::Id id, CurlHopEnd ending) {
        auto carried = std::make_shared<CurlHopEnd>(std::move(ending));
        QMetaObject::invokeMethod(
            this, [this, id, carried] { arrived(id, std::move(*carried)); }, Qt::QueuedConnection);
    });
    return m_transfers.get();
}

HttpClient::RequestID CurlHttpClient::get(HttpRequest request, Done done) {
    const RequestID id = m_next++;
    Pending pending;
    pending.done = std::move(done);
    pending.address = addressForErrors(request.url);
    pending.started = Clock::now();
    std::string refusal = refusalOf(request);
    if (refusal.empty() && !transfers()) refusal = m_loadError;
    if (!refusal.empty()) {
        const std::string text = withAddress(refusal.c_str(), pending.address);
        m_pending.emplace(id, std::move(pending));
        finishLater(id, HttpAnswer::failure(HttpError::other, text));
        return id;
    }
    const bool limitsWhole = request.wholeTransferSeconds && *request.wholeTransferSeconds > 0;
    // The limit counts from the start: an answer that trickles in never stands still long
    // enough for the standstill limit alone to end it.
    const double wholeSeconds = limitSeconds(limitsWhole ? *request.wholeTransferSeconds : request.timeoutSeconds);
    pending.deadline =
        pending.started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wholeSeconds));
    pending.standstillSeconds = limitSeconds(request.timeoutSeconds);
    pending.origin = request.url;
    pending.request = std::move(request);
    Pending& placed = m_pending.emplace(id, std::move(pending)).first->second;
    send(id, placed);
    return id;
}

void CurlHttpClient::send(RequestID id, Pending& pending) {
    const HttpRequest& request = pending.request;
    CurlHop hop;
    hop.url = request.url;
    hop.method = request.method;
    hop.body = request.postBody;
    for (const auto& header : request.headers) {
        if (pending.credentialsDropped && carriesCredentials(header.first)) continue;
        hop.headers.push_back(header);
    }
    hop.bodyCap = request.bodyCap;
    hop.truncatesAtCap = request.truncatesAtCap;
    hop.deadline = pending.deadline;
    hop.standstillSeconds = pending.standstillSeconds;
    m_transfers->start(id, std::move(hop));
}

void CurlHttpClient::cancel(RequestID id) {
    if (m_pending.find(id) == m_pending.end()) return;
    if (m_transfers) m_transfers->cancel(id);
    finish(id, HttpAnswer::failure(HttpError::cancelled, "cancelled"));
}

void CurlHttpClient::arrived(RequestID id, CurlHopEnd ending) {
    const auto found = m_pending.find(id);
    if (found == m_pending.end()) return;
    Pending& pending = found->second;
    if (ending.kind != CurlHopEnd::Kind::answered) return finish(id, failureOf(pending, ending));
    if (followRedirect(id, pending, ending)) return;
    HttpAnswer answer;
    answer.status = ending.status;
    answer.body = std::move(ending.body);
    answer.headers = std::move(ending.headers);
    answer.effectiveUrl = std::move(ending.effectiveUrl);
    answer.truncated = ending.truncated;
    finish(id, std::move(answer));
}

HttpAnswer CurlHttpClient::failureOf(const Pending& pending, const CurlHopEnd& ending) const {
    switch (ending.kind) {
        case CurlHopEnd::Kind::tooLarge:
            return HttpAnswer::failure(HttpError::tooLarge, withAddress("the answer is too large", pending.address));
        case CurlHopEnd::Kind::timedOut:
            return HttpAnswer::failure(HttpError::timeout, withAddress("timed out", pending.address));
        case CurlHopEnd::Kind::answered:
        case CurlHopEnd::Kind::failed:
            break;
    }
    // This computer is reachable without any network: a refusal there is the server's.
    const bool offline = m_reachability && !isThisComputer(pending.request.url) && !m_reachability->isUp();
    const TransferFailure failure = curlFailure(ending.code, offline);
    return HttpAnswer::failure(failure.kind, withAddress(failure.phrase, pending.address));
}

bool CurlHttpClient::followRedirect(RequestID id, Pending& pending, const CurlHopEnd& ending) {
    const int status = ending.status;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!redirect || ending.redirectUrl.empty()) return false;
    const std::string& target = ending.redirectUrl;
    const auto to = parseWebAddress(target);
    const auto from = parseWebAddress(pending.request.url);
    HttpAnswer refused;
    if (!to || !from)
        refused =
            HttpAnswer::failure(HttpError::badAddress, withAddress("redirected to no web address", pending.address));
    else if (pending.request.redirects == HttpRequest::Redirects::sameOrigin && !sameOrigin(*from, *to))
        refused = HttpAnswer::failure(HttpError::other, withAddress("redirected to another site", pending.address));
    else if (from->scheme == "https" && to->scheme == "http")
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
    if (const auto origin = parseWebAddress(pending.origin); !origin || !sameOrigin(*origin, *to))
        pending.credentialsDropped = true;
    HttpRequest& request = pending.request;
    const bool toGet = (status == 303 && request.method != "HEAD") ||
                       ((status == 301 || status == 302) &&
                        (request.method == "POST" || (request.method.empty() && request.postBody)));
    if (toGet) {
        request.method = "GET";
        request.postBody.reset();
        std::erase_if(request.headers, [](const auto& header) { return describesBody(header.first); });
    }
    request.url = target;
    send(id, pending);
    return true;
}

void CurlHttpClient::finish(RequestID id, HttpAnswer answer) {
    auto node = m_pending.extract(id);
    if (node.empty()) return;
    answer.seconds = std::chrono::duration<double>(Clock::now() - node.mapped().started).count();
    if (node.mapped().done) node.mapped().done(std::move(answer));
}

void CurlHttpClient::finishLater(RequestID id, HttpAnswer answer) {
    QTimer::singleShot(0, this, [this, id, answer = std::move(answer)]() mutable { finish(id, std::move(answer)); });
}

}  // namespace nimbril
