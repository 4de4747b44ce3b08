#pragma once

#include "app/platform/network/file_downloader.h"

#include <QObject>

namespace nimbril {

// Downloads over QNetworkAccessManager on the thread that owns the downloader, each with a
// manager of its own, writing the body to the file as it arrives. Nothing is cached and no cookie is kept or sent. A
// redirect is followed only to an https address; a body announced or grown past the limit ends the transfer. Destroying
// the downloader drops every download under way without an answer.
class QtFileDownloader final : public QObject, public FileDownloader {
    Q_OBJECT
public:
    explicit QtFileDownloader(QObject* parent = nullptr);
    ~QtFileDownloader() override;

    void download(FileDownload download, Done done) override;
};

}  // namespace nimbril
