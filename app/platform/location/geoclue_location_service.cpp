#include "app/platform/location/geoclue_location_service.h"

#include <memory>
#include <utility>

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
constexpr int kSettingWaitMilliseconds = 5000;

// GeoClue starts on demand, so where it is installed the bus can start it.
QDBusMessage activatableNames() {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
}

// GNOME's own switch for location services: off only where the desktop has it and it says false.
// Asked without waiting; `done` hears the answer once, on the owner's thread.
void askDesktopSetting(QObject* owner, std::function<void(bool)> done) {
    auto* process = new QProcess(owner);
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto finish = [process, answer](bool allows) {
        if (!*answer) return;
        const auto call = std::exchange(*answer, nullptr);
        process->deleteLater();
        call(allows);
    };
    QObject::connect(process, &QProcess::finished, owner, [process, finish](int code, QProcess::ExitStatus status) {
        finish(status != QProcess::NormalExit || code != 0 ||
               QString::fromUtf8(process->readAllStandardOutput()).trimmed() != QStringLiteral("false"));
    });
    QObject::connect(process, &QProcess::errorOccurred, owner, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) finish(true);  // no gsettings: not GNOME
    });
    QTimer::singleShot(kSettingWaitMilliseconds, process, [process, finish] {
        process->kill();
        finish(true);
    });
    process->start(QStringLiteral("gsettings"),
                   {QStringLiteral("get"), QStringLiteral("org.gnome.system.location"), QStringLiteral("enabled")});
}

}  // namespace

GeoClueLocationService::GeoClueLocationService(QObject* parent) : QObject(parent) {}

GeoClueLocationService::~GeoClueLocationService() { stop(); }

void GeoClueLocationService::checkEnabled(std::function<void(bool)> done) {
    // Both questions are asked without blocking the owner's thread; the answers come back to
    // it, and nothing comes once this object is gone.
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, this, [done = std::move(done)] { done(false); });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(activatableNames()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, done = std::move(done)]() mutable {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> names = *watcher;
        const bool installed = !names.isError() && names.value().contains(kGeoClue);
        if (!installed) return done(false);
        askDesktopSetting(this, std::move(done));
    });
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

bool GeoClueLocationService::start(int timeoutMilliseconds) {
    QGeoPositionInfoSource* positions = source();
    if (!positions) {
        // No GeoClue plugin: nothing will ever answer, so say so now (but not from inside the call).
        QTimer::singleShot(0, this, [this] {
            m_phase = Phase::idle;
            if (auto handler = m_handlers.failed) handler(false);
        });
        return false;
    }
    positions->requestUpdate(timeoutMilliseconds);
    return true;
}

void GeoClueLocationService::requestAccess() {
    // GeoClue asks the desktop's agent when the client starts: the first request is the question.
    m_askedOnce = true;
    m_answered.reset();
    m_phase = Phase::askingAccess;
    if (!start(kAccessWaitMilliseconds)) return;
    // GeoClue has the client now and its agent decides, with the desktop's prompt where it has
    // one; told on the next turn, not from inside the call.
    QTimer::singleShot(0, this, [this] {
        if (m_phase != Phase::askingAccess) return;
        if (auto handler = m_handlers.prompting) handler();
    });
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
