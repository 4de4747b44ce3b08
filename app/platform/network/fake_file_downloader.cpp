#include "app/platform/network/fake_file_downloader.h"

#include <fcntl.h>
#include <unistd.h>

#include "app/base/write_all.h"

namespace nimbril {

void FakeFileDownloader::download(FileDownload download, Done done) {
    m_downloads.push_back(download);
    const auto found = m_answers.find(download.url);
    if (found == m_answers.end()) {
        done(
            FileDownloadAnswer{0, HttpError::noConnection, "no answer recorded for " + addressForErrors(download.url)});
        return;
    }
    const int fd = ::open(download.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        done(FileDownloadAnswer{0, HttpError::other, "the file can’t be made"});
        return;
    }
    const std::string& body = found->second.body;
    const bool tooLarge = body.size() > download.maxBytes;
    const bool written = writeAll(fd, std::string_view(body).substr(0, tooLarge ? download.maxBytes : body.size()));
    ::close(fd);
    if (tooLarge)
        done(FileDownloadAnswer{0, HttpError::tooLarge, "the answer is too large"});
    else if (!written)
        done(FileDownloadAnswer{0, HttpError::other, "the file can’t be written"});
    else
        done(FileDownloadAnswer{found->second.status, HttpError::none, {}});
}

}  // namespace nimbril
