#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace nimbril {

// Follows logind on the system bus: the machine waking (PrepareForSleep with false) and, for the
// application's own session, locking (the Lock and Unlock signals and the LockedHint property)
// and coming to or leaving the front (the Active property). Without logind or a session it logs
// once at info and those events never come.
class LogindWatch final : public QObject {
    Q_OBJECT
public:
    explicit LogindWatch(QDBusConnection systemBus, QObject* parent = nullptr);

signals:
    void woke();
    void lockedChanged(bool locked);
    void activeChanged(bool active);

private slots:
    void prepareForSleep(bool starting);
    void lockRequested();
    void unlockRequested();
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void findSession();
    void followSession(const QString& path);
    void readProperty(const QString& name);
    void propertyRead(const QString& name, const QVariant& value);

    QDBusConnection m_bus;
    QString m_sessionPath;
};

}  // namespace nimbril
