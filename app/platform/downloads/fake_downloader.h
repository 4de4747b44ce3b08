#pragma once

#include <string>
#include <vector>

#include "app/platform/downloads/downloader.h"

namespace nimbril {

// Keeps every request until the test answers it.
class FakeDownloader final : public Downloader {
public:
    struct Request {
        std::string url;
        DownloadLimits limits;
        Done done;
    };

    void get(const std::string& url, const DownloadLimits& limits, Done done) override {
        m_requests.push_back({url, limits, std::move(done)});
    }

    const std::vector<Request>& requests() const { return m_requests; }
    std::size_t pending() const;
    // Answers the oldest open request for `url`; false when there is none.
    bool answer(const std::string& url, std::optional<std::string> body);

private:
    std::vector<Request> m_requests;
};

}  // namespace nimbril
