#pragma once

#include <functional>
#include <optional>
#include <string>

namespace nimbril {

// Fetches a web address. The answer comes later, on the caller's thread: the body of whatever
// answer arrived (whatever its status), or none when nothing arrived (no network, a time-out, an
// address that is not allowed).
class WebFetcher {
public:
    using Done = std::function<void(std::optional<std::string> body)>;

    virtual ~WebFetcher() = default;
    virtual void get(const std::string& url, Done done) = 0;
};

}  // namespace nimbril
