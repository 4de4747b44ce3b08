#pragma once

#include <QDBusConnection>
#include <QObject>

#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/media/media_players.h"

namespace nimbril {

// The desktop's players over MPRIS on the session bus. A command goes, without waiting, to the
// player whose DesktopEntry (or bus name) is the given id; commands go one after another, each
// once the one before has been answered (or failed), so two pressed in a row arrive in order; names come from the
// desktop entries in the application folders. Players on Linux post no notifications of their own and quits are not
// announced (the helper program follows players on the bus), so observing delivers nothing.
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
    struct Queued {
        MediaCommand command;
        std::string bundleID;
        std::optional<QString> busName;  // an instance's own, or none: the application's player
    };
    // Called once when a command has been answered or has failed.
    using Finished = std::function<void()>;

    void enqueue(Queued command);
    void sendNext();
    void deliver(MediaCommand command, const std::string& bundleID, const Finished& finished);
    void deliverTo(MediaCommand command, const std::string& bundleID, const QString& busName, const Finished& finished);
    void call(const QString& busName, MediaCommand command, const std::string& bundleID, const Finished& finished);
    // `busName` refused a command: the command goes to the application's player only when that
    // instance has left the bus.
    void resendIfGone(MediaCommand command, const std::string& bundleID, const QString& busName,
                      const Finished& finished);

    QDBusConnection m_bus;
    std::vector<std::filesystem::path> m_dataFolders;
    std::deque<Queued> m_waiting;
    bool m_sending = false;
};

}  // namespace nimbril
