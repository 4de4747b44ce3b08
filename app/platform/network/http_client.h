#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nimbril {

// One request: a GET, or a POST when it carries a body, unless it names its method.
struct HttpRequest {
    static constexpr std::size_t kDefaultBodyCap = 10 << 20;
    static constexpr double kDefaultTimeoutSeconds = 30;

    // Which redirects are followed. Same origin (scheme, host and port) keeps credentials in a
    // request's headers from reaching another site; no-less-safe follows any redirect but one
    // from https to http, and from the first hop that leaves the first request's origin on it
    // sends no Authorization, Cookie or Proxy-Authorization header.
    enum class Redirects { sameOrigin, noLessSafe };

    std::string url;
    // Sent in this order. A name or value that could split the request (line breaks, NUL, a name
    // that is not a token) refuses the request instead.
    std::vector<std::pair<std::string, std::string>> headers;
    // How long the request may take, counted from its start whatever still arrives (unless
    // wholeTransferSeconds says otherwise); a time that is not positive takes the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // An answer whose body is longer ends as tooLarge, or is cut (see truncatesAtCap); no more
    // than the cap and one read's worth is ever held.
    std::size_t bodyCap = kDefaultBodyCap;
    // The body, sent with any method; without a method it makes the request a POST.
    std::optional<std::string> postBody;
    // Any HTTP token ("HEAD", "PATCH", …); empty takes GET or POST by the body. A method that is
    // not a token refuses the request.
    std::string method;
    // When set and positive, the limit on the whole transfer from its start instead of
    // timeoutSeconds, which then only limits how long the transfer may stand still.
    std::optional<double> wholeTransferSeconds;
    // A body that reaches the cap is cut there, the transfer stopped and its connection dropped,
    // and the answer marked truncated; otherwise a body over the cap ends as tooLarge.
    bool truncatesAtCap = false;
    Redirects redirects = Redirects::sameOrigin;
};

// Why a request got no usable answer. `noConnection` is a machine without a network (or a
// transfer that could not start at all); the kinds after `other` name what went wrong on the way
// to a server that the network could reach.
enum class HttpError {
    none,
    timeout,
    noConnection,
    cancelled,
    tooLarge,
    other,
    hostNotFound,
    cannotConnect,   // refused: nothing listens at the host and port
    connectionLost,  // closed or cut short before the answer ended
    secureConnection,
    certificate,
    redirectLoop,
    badAddress,
    notHttp,  // what came back is not valid HTTP
    loginRequired,
};

// The kinds where no server could be talked to: no network, no such host, nothing listening, or
// the connection gone before the answer ended.
bool reachedNoServer(HttpError error);

// What came back: the status and body of the server's answer (an error status included), or the
// kind of failure with a short text for logs and cards. The text never holds the address's query
// or user name and password.
struct HttpAnswer {
    int status = 0;  // 0 when no HTTP answer arrived
    std::string body;
    HttpError error = HttpError::none;
    std::string errorText;
    // The answer's headers in the order they were received, names as sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // The address the answer came from, after any redirects; empty without an answer.
    std::string effectiveUrl;
    // The body stopped at the request's cap (only for a request that truncates at its cap).
    bool truncated = false;
    // From sending to the end of the answer or the failure, on a monotonic clock.
    double seconds = 0;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    bool ok() const { return error == HttpError::none && status != 0; }
    static HttpAnswer failure(HttpError error, std::string text) {
        return HttpAnswer{0, {}, error, std::move(text), {}};
    }
};

// Fetches web addresses. Each request is answered exactly once, on the caller's thread.
class HttpClient {
public:
    using RequestID = std::uint64_t;
    using Done = std::function<void(HttpAnswer)>;

    virtual ~HttpClient() = default;
    // False for a run that has no way to the web at all.
    virtual bool isAvailable() const { return true; }
    virtual RequestID get(HttpRequest request, Done done) = 0;
    // Answers a request still under way with `cancelled`, from inside this call; nothing follows.
    // Cancelling an answered or unknown request does nothing.
    virtual void cancel(RequestID id) = 0;
};

// The reason a request must not go out as it is, or empty when it may.
std::string refusalOf(const HttpRequest& request);

// The address as errors may show it: scheme, host, port and path; no user, password, query or
// fragment.
std::string addressForErrors(std::string_view url);

}  // namespace nimbril
