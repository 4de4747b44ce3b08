#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace nimbril {

// Notices what may be a new system time zone: timedate1's Timezone property changing on the
// system bus, or the zone file (/etc/localtime) being replaced. It does not judge: the listener
// compares the zone it then finds with the one it has.
class TimeZoneWatch final : public QObject {
    Q_OBJECT
public:
    TimeZoneWatch(QDBusConnection systemBus, const QString& localTimePath, QObject* parent = nullptr);

signals:
    void mayHaveChanged();

private slots:
    void timedatePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                   const QStringList& invalidated);

private:
    void filesChanged();

    QString m_localTimePath;
    QFileSystemWatcher m_files;
};

}  // namespace nimbril
