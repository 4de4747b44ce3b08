#include "app/platform/location/geoclue_location_service.h"

#include <thread>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QGeoPositionInfoSource>
#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace nimbril {
namespace {

const QString kGeoClue = QStringLiteral("org.freedesktop.GeoClue2");
// GeoClue gives positions to the desktop entry it is told; ours is nimbril.desktop.
const QString kDesktopId = QStringLiteral("nimbril");
// The waits of OneShotLocation decide; these only keep a forgotten request from running on.
constexpr int kAccessWaitMilliseconds = 130 * 1000;
constexpr int kFixWaitMilliseconds = 30 * 1000;

bool geoClueReachable() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(kGeoClue).value()) return true;
    // GeoClue starts on demand, so it usually is only activatable.
    const QDBusReply<QStringList> names = bus.call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    return names.isValid() && names.value().contains(kGeoClue);
}

// GNOME's own switch for location services; off only where the desktop has it and it says false.
bool desktopSettingAllows() {
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QStringLiteral("org.gnome.system.location"), QStringLiteral("enabled")});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return true;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed() != QStringLiteral("false");
}

}  // namespace

GeoClueLocationService::GeoClueLocationService(QObject* parent) : QObject(parent) {}

GeoClueLocationService::~GeoClueLocationService() { stop(); }

void GeoClueLocationService::checkEnabled(std::function<void(bool)> done) {
    QPointer<GeoClueLocationService> self(this);
    QObject* home = QCoreApplication::instance();
    // Both questions may block on the bus or a child program, so they are asked on a thread of
    // their own and answered back on the owner's.
    std::thread([self, home, done = std::move(done)]() mutable {
        const bool enabled = geoClueReachable() && desktopSettingAllows();
        QMetaObject::invokeMethod(
            home,
            [self, done = std::move(done), enabled] {
                if (self) done(enabled);
            },
            Qt::QueuedConnection);
    }).detach();
}

LocationAccess GeoClueLocationService::access() const {
    return m_askedOnce ? LocationAccess::allowed : LocationAccess::undetermined;
}

QGeoPositionInfoSource* GeoClueLocationService::source() {
    if (m_triedSource) return m_source;
    m_triedSource = true;
    m_source = QGeoPositionInfoSource::createSource(QStringLiteral("geoclue2"),
                                                    {{QStringLiteral("desktopId"), kDesktopId}}, this);
    if (!m_source) return nullptr;
    // The roughest accuracy Qt asks of GeoClue: a town is all the weather needs.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        const LocationFix fix{info.coordinate().latitude(), info.coordinate().longitude()};
        const Phase phase = m_phase;
        m_phase = Phase::idle;
        if (phase == Phase::askingAccess) {
            m_answered = fix;
            if (auto handler = m_handlers.accessChanged) handler(LocationAccess::allowed);
        } else if (phase == Phase::locating) {
            deliver(fix);
        }
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (m_phase == Phase::idle) return;
        m_phase = Phase::idle;
        if (auto handler = m_handlers.failed) handler(error == QGeoPositionInfoSource::AccessError);
    });
    return m_source;
}

void GeoClueLocationService::start(int timeoutMilliseconds) {
    QGeoPositionInfoSource* positions = source();
    if (!positions) {
        // No GeoClue plugin: nothing will ever answer, so say so now (but not from inside the call).
        QTimer::singleShot(0, this, [this] {
            m_phase = Phase::idle;
            if (auto handler = m_handlers.failed) handler(false);
        });
        return;
    }
    positions->requestUpdate(timeoutMilliseconds);
}

void GeoClueLocationService::requestAccess() {
    // GeoClue asks the desktop's agent when the client starts: the first request is the question.
    m_askedOnce = true;
    m_answered.reset();
    m_phase = Phase::askingAccess;
    start(kAccessWaitMilliseconds);
}

void GeoClueLocationService::requestFix() {
    m_askedOnce = true;
    if (const auto answered = std::exchange(m_answered, std::nullopt)) {
        m_phase = Phase::locating;
        QTimer::singleShot(0, this, [this, fix = *answered] {
            if (m_phase == Phase::locating) deliver(fix);
        });
        return;
    }
    m_phase = Phase::locating;
    start(kFixWaitMilliseconds);
}

void GeoClueLocationService::deliver(LocationFix fix) {
    m_phase = Phase::idle;
    if (auto handler = m_handlers.located) handler(fix);
}

void GeoClueLocationService::stop() {
    m_phase = Phase::idle;
    m_answered.reset();
    if (m_source) m_source->stopUpdates();
}

}  // namespace nimbril
