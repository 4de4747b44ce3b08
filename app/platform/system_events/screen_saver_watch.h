#pragma once

#include <QDBusConnection>
#include <QObject>

namespace nimbril {

// Follows the screen saver on the session bus, under either of the names desktops give it
// (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver), from whatever object path it uses. When
// neither name is owned at the start it logs once at info; a screen saver that appears later is
// still heard.
class ScreenSaverWatch final : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverWatch(QDBusConnection sessionBus, QObject* parent = nullptr);

signals:
    void activeChanged(bool active);

private slots:
    void screenSaverChanged(bool active);

private:
    QDBusConnection m_bus;
};

}  // namespace nimbril
