#include "app/platform/system_events/time_zone_watch.h"

#include <QFileInfo>

namespace nimbril {
namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kTimezone = QStringLiteral("Timezone");

}  // namespace

TimeZoneWatch::TimeZoneWatch(QDBusConnection systemBus, const QString& localTimePath, QObject* parent)
    : QObject(parent), m_localTimePath(localTimePath) {
    if (systemBus.isConnected())
        systemBus.connect(kService, QStringLiteral("/org/freedesktop/timedate1"),
                          QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                          SLOT(timedatePropertiesChanged(QString, QVariantMap, QStringList)));
    // The zone file is usually a link that is replaced, not changed: its folder shows that.
    m_files.addPath(QFileInfo(localTimePath).absolutePath());
    if (QFileInfo::exists(localTimePath)) m_files.addPath(localTimePath);
    connect(&m_files, &QFileSystemWatcher::fileChanged, this, &TimeZoneWatch::filesChanged);
    connect(&m_files, &QFileSystemWatcher::directoryChanged, this, &TimeZoneWatch::filesChanged);
}

void TimeZoneWatch::timedatePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                              const QStringList& invalidated) {
    if (interface != kService) return;
    if (changed.contains(kTimezone) || invalidated.contains(kTimezone)) emit mayHaveChanged();
}

void TimeZoneWatch::filesChanged() {
    // A replaced file drops out of the watch; a new one takes its place.
    if (!m_files.files().contains(m_localTimePath) && QFileInfo::exists(m_localTimePath))
        m_files.addPath(m_localTimePath);
    emit mayHaveChanged();
}

}  // namespace nimbril
