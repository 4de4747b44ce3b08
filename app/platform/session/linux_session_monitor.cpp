#include "app/platform/session/linux_session_monitor.h"

#include "app/platform/log.h"
#include "app/platform/power/power_profile_watch.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";

}  // namespace

LinuxSessionMonitor::LinuxSessionMonitor(SystemEvents& events, QDBusConnection systemBus, QObject* parent)
    : QObject(parent), m_bus(std::move(systemBus)) {
    m_events = events.subscribe([this](SystemEvent event) {
        if (event == SystemEvent::screensAsleep || event == SystemEvent::screensAwake)
            reportScreenSaver(event == SystemEvent::screensAsleep);
        else if (event == SystemEvent::locked || event == SystemEvent::unlocked)
            reportLocked(event == SystemEvent::locked);
        else if (event == SystemEvent::sessionActive || event == SystemEvent::sessionInactive)
            reportSessionActive(event == SystemEvent::sessionActive);
        else if (event == SystemEvent::woke)
            reportSleeping(false);
    });
    if (!m_bus.isConnected()) {
        logInfo(kCategory, "The system bus is not reachable: no sleep or power-saving reports");
        return;
    }
    m_bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                  QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    auto* profiles = new PowerProfileWatch(m_bus, this);
    connect(profiles, &PowerProfileWatch::profileChanged, this,
            [this](const QString& profile) { reportPowerProfile(profile.toStdString()); });
}

void LinuxSessionMonitor::prepareForSleep(bool starting) { reportSleeping(starting); }

}  // namespace nimbril
