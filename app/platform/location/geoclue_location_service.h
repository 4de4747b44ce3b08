#pragma once

#include <optional>

#include <QObject>

#include "app/platform/location/location_service.h"

class QGeoPositionInfoSource;

namespace nimbril {

// The location service over GeoClue 2 through Qt Positioning. GeoClue decides access when a
// client starts, possibly through the desktop's prompt, so access counts as undetermined until
// the first request of a run and as allowed after it; an access error reports `denied`.
// Services count as on when the system bus can start GeoClue and, on GNOME, the desktop's
// location setting is on.
class GeoClueLocationService final : public QObject, public LocationService {
    Q_OBJECT
public:
    explicit GeoClueLocationService(QObject* parent = nullptr);
    ~GeoClueLocationService() override;

    void checkEnabled(std::function<void(bool)> done) override;
    LocationAccess access() const override;
    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void requestAccess() override;
    void requestFix() override;
    void stop() override;

private:
    enum class Phase { idle, askingAccess, locating };

    QGeoPositionInfoSource* source();
    // False when there is no GeoClue client to ask: the failure comes on the next turn.
    bool start(int timeoutMilliseconds);
    void deliver(LocationFix fix);

    Handlers m_handlers;
    QGeoPositionInfoSource* m_source = nullptr;
    bool m_triedSource = false;
    bool m_askedOnce = false;
    Phase m_phase = Phase::idle;
    // The position that answered the access request, handed to the fix request that follows.
    std::optional<LocationFix> m_answered;
};

}  // namespace nimbril
