#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace nimbril {

// What a download may take: at most `maxBytes` of body, within `timeoutSeconds` in all.
struct DownloadLimits {
    std::size_t maxBytes;
    double timeoutSeconds;
};

// Fetches an HTTPS address. The answer comes later on the caller's thread, never from inside
// `get`: the body of whatever answer arrived, whatever its status; none when nothing arrived
// (no network, a refused address), the time ran out or the body passed its limit.
class Downloader {
public:
    using Done = std::function<void(std::optional<std::string> body)>;

    virtual ~Downloader() = default;
    virtual void get(const std::string& url, const DownloadLimits& limits, Done done) = 0;
};

}  // namespace nimbril
