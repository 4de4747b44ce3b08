#pragma once

#include <QObject>

#include "app/sources/geocoding_client.h"

class QNetworkAccessManager;

namespace nimbril {

// City searches over HTTPS with the application's network access. Only https addresses are
// fetched; a search that takes longer than the time-out answers nothing.
class NetworkGeocodingClient final : public QObject, public GeocodingClient {
    Q_OBJECT
public:
    static constexpr int kTimeoutMilliseconds = 10000;

    explicit NetworkGeocodingClient(QObject* parent = nullptr);

    void get(const std::string& url, Done done) override;

private:
    QNetworkAccessManager* m_network;
};

}  // namespace nimbril
