#pragma once

#include <QObject>

#include "app/platform/downloads/downloader.h"

class QNetworkAccessManager;

namespace nimbril {

// Downloads over HTTPS with the Qt network stack. Redirects are followed only where they
// stay as safe (never from HTTPS to HTTP); a body announced or grown past the limit, or a
// transfer still running at the deadline, is abandoned.
class NetworkDownloader final : public QObject, public Downloader {
    Q_OBJECT

public:
    // Uses `network` when given (it must outlive the downloader), else a manager of its own.
    explicit NetworkDownloader(QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);

    void get(const std::string& url, const DownloadLimits& limits, Done done) override;

private:
    QNetworkAccessManager* m_network;
};

}  // namespace nimbril
