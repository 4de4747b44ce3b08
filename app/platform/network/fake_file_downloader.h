#pragma once

#include "app/platform/network/file_downloader.h"

#include <map>
#include <vector>

namespace nimbril {

// A file downloader for tests: writes the body recorded for an address into the file and
// answers its status at once, from inside download(). A body past the limit writes the bytes up
// to it and answers tooLarge; an address with nothing recorded gets noConnection.
class FakeFileDownloader final : public FileDownloader {
public:
    struct Recorded {
        int status = 200;
        std::string body;
    };

    void answer(const std::string& url, Recorded recorded) { m_answers[url] = std::move(recorded); }
    void download(FileDownload download, Done done) override;

    const std::vector<FileDownload>& downloads() const { return m_downloads; }

private:
    std::map<std::string, Recorded> m_answers;
    std::vector<FileDownload> m_downloads;
};

}  // namespace nimbril
