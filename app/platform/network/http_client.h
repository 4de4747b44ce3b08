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

// One GET request, or a POST when it carries a body.
struct HttpRequest {
    static constexpr std::size_t kDefaultBodyCap = 10 << 20;
    static constexpr double kDefaultTimeoutSeconds = 30;

    std::string url;
    // Sent in this order. A name or value that could split the request (line breaks, NUL, a name
    // that is not a token) refuses the request instead.
    std::vector<std::pair<std::string, std::string>> headers;
    // How long the transfer may stand still; a time that is not positive takes the default.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // An answer whose body is longer ends as tooLarge.
    std::size_t bodyCap = kDefaultBodyCap;
    // Sent as the body of a POST; none sends a GET.
    std::optional<std::string> postBody;
};

// Why a request got no usable answer.
enum class HttpError { none, timeout, noConnection, cancelled, tooLarge, other };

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
