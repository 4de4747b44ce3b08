#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/platform/network/http_client.h"

namespace nimbril {

// One download into a file.
struct FileDownload {
    std::string url;  // http or https; a redirect is followed only to https
    // Made by the downloader for this owner alone (0600); it must not exist yet. The caller
    // removes it, whatever the answer.
    std::filesystem::path file;
    // How long the transfer may stand still; a time that is not positive takes the default.
    double timeoutSeconds = HttpRequest::kDefaultTimeoutSeconds;
    // The transfer stops at the first byte past this, instead of reading an unbounded body.
    std::uint64_t maxBytes = 0;
};

// What came back: the server's status (an error status included) with the body in the file, or
// the kind of failure with a short text for logs; tooLarge when the body passed `maxBytes`.
// A failure after the server's answer began keeps its status.
struct FileDownloadAnswer {
    int status = 0;  // 0 when no HTTP answer arrived
    HttpError error = HttpError::none;
    std::string errorText;

    bool ok() const { return error == HttpError::none && status != 0; }
};

// Downloads web addresses into files. Each download is answered exactly once, later, on the
// caller's thread.
class FileDownloader {
public:
    using Done = std::function<void(FileDownloadAnswer)>;

    virtual ~FileDownloader() = default;
    virtual void download(FileDownload download, Done done) = 0;
};

}  // namespace nimbril
