#include "app/platform/downloads/fake_downloader.h"

#include <algorithm>

namespace nimbril {

std::size_t FakeDownloader::pending() const {
    return static_cast<std::size_t>(
        std::count_if(m_requests.begin(), m_requests.end(), [](const Request& request) { return bool(request.done); }));
}

bool FakeDownloader::answer(const std::string& url, std::optional<std::string> body) {
    for (Request& request : m_requests) {
        if (request.url != url || !request.done) continue;
        Done done = std::move(request.done);
        request.done = nullptr;
        done(std::move(body));
        return true;
    }
    return false;
}

}  // namespace nimbril
