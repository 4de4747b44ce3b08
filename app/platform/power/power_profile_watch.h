#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace nimbril {

// Follows the power-profiles service's ActiveProfile on the system bus, under its current and its
// older name. Without the service nothing is ever reported.
class PowerProfileWatch final : public QObject {
    Q_OBJECT
public:
    explicit PowerProfileWatch(QDBusConnection systemBus, QObject* parent = nullptr);

    static constexpr const char* kPowerSaver = "power-saver";

signals:
    void profileChanged(const QString& profile);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void read(const QString& service, const QString& path, const QString& interface);

    QDBusConnection m_bus;
};

}  // namespace nimbril
