#pragma once

#include <QDBusConnection>
#include <QObject>

#include <filesystem>
#include <vector>

#include "app/platform/media/media_players.h"

namespace nimbril {

// The desktop's players over MPRIS on the session bus. A command goes, without waiting, to every
// player whose DesktopEntry (or bus name) is the given id; names come from the desktop entries in
// the application folders. Players on Linux post no notifications of their own and quits are
// not announced (the helper program follows players on the bus), so observing delivers nothing.
class MprisMediaPlayers final : public QObject, public MediaPlayers {
    Q_OBJECT
public:
    MprisMediaPlayers(QDBusConnection sessionBus, std::vector<std::filesystem::path> dataFolders,
                      QObject* parent = nullptr);

    void send(MediaCommand command, const std::string& bundleID) override;
    void sendTo(MediaCommand command, const std::string& bundleID, const std::string& busName) override;
    std::optional<std::string> displayName(const std::string& bundleID) override;
    Subscription observe(const std::string&, NotificationHandler) override { return {}; }
    Subscription observeQuits(QuitHandler) override { return {}; }

private:
    void call(const QString& busName, MediaCommand command, const std::string& bundleID);
    // `busName` refused a command: the command goes to the application's player only when that
    // instance has left the bus.
    void resendIfGone(MediaCommand command, const std::string& bundleID, const QString& busName);

    QDBusConnection m_bus;
    std::vector<std::filesystem::path> m_dataFolders;
};

}  // namespace nimbril
