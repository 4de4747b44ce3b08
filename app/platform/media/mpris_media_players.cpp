#include "app/platform/media/mpris_media_players.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <memory>

#include "app/platform/log.h"
#include "app/platform/media/desktop_app_name.h"
#include "app/platform/media/mpris_bus_name.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.nowplaying";
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr int kCallTimeout = 5000;

void logFailure(const std::string& bundleID) { logWarning(kCategory, "media command failed for " + bundleID); }

// The player method a command calls on one player.
QDBusMessage playerCall(const QString& busName, MediaCommand command) {
    const std::string_view method = mprisMethod(command);
    return QDBusMessage::createMethodCall(busName, kPath, kPlayer,
                                          QString::fromUtf8(method.data(), static_cast<int>(method.size())));
}

}  // namespace

MprisMediaPlayers::MprisMediaPlayers(QDBusConnection sessionBus, std::vector<std::filesystem::path> dataFolders,
                                     QObject* parent)
    : QObject(parent), m_bus(std::move(sessionBus)), m_dataFolders(std::move(dataFolders)) {}

std::optional<std::string> MprisMediaPlayers::displayName(const std::string& bundleID) {
    return desktopAppName(bundleID, m_dataFolders);
}

void MprisMediaPlayers::send(MediaCommand command, const std::string& bundleID) {
    enqueue({command, bundleID, std::nullopt});
}

void MprisMediaPlayers::sendTo(MediaCommand command, const std::string& bundleID, const std::string& busName) {
    enqueue({command, bundleID, QString::fromStdString(busName)});
}

void MprisMediaPlayers::enqueue(Queued command) {
    m_waiting.push_back(std::move(command));
    if (!m_sending) sendNext();
}

void MprisMediaPlayers::sendNext() {
    if (m_waiting.empty()) {
        m_sending = false;
        return;
    }
    m_sending = true;
    Queued next = std::move(m_waiting.front());
    m_waiting.pop_front();
    const Finished finished = [this] { sendNext(); };
    if (!m_bus.isConnected()) {
        logFailure(next.bundleID);
        return finished();
    }
    if (next.busName)
        deliverTo(next.command, next.bundleID, *next.busName, finished);
    else
        deliver(next.command, next.bundleID, finished);
}

void MprisMediaPlayers::deliver(MediaCommand command, const std::string& bundleID, const Finished& finished) {
    const QDBusMessage list =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    auto* names = new QDBusPendingCallWatcher(m_bus.asyncCall(list, kCallTimeout), this);
    connect(names, &QDBusPendingCallWatcher::finished, this,
            [this, command, bundleID, finished](QDBusPendingCallWatcher* watcher) {
                watcher->deleteLater();
                const QDBusPendingReply<QStringList> reply = *watcher;
                if (reply.isError()) {
                    logFailure(bundleID);
                    return finished();
                }
                // Each player is asked for its DesktopEntry; the first that matches, by that or by its
                // bus name, gets the command, and one that matches by neither counts as a miss.
                struct Search {
                    int pending = 0;
                    bool sent = false;
                };
                auto search = std::make_shared<Search>();
                for (const QString& name : reply.value()) {
                    const auto suffix = mprisPlayerSuffix(name.toStdString());
                    if (!suffix) continue;
                    ++search->pending;
                    QDBusMessage get = QDBusMessage::createMethodCall(name, kPath, kProperties, QStringLiteral("Get"));
                    get.setArguments({kRoot, QStringLiteral("DesktopEntry")});
                    auto* entry = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kCallTimeout), this);
                    connect(
                        entry, &QDBusPendingCallWatcher::finished, this,
                        [this, command, bundleID, name, suffix = *suffix, search,
                         finished](QDBusPendingCallWatcher* watcher) {
                            watcher->deleteLater();
                            --search->pending;
                            const QDBusPendingReply<QDBusVariant> desktop = *watcher;
                            const std::string desktopEntry =
                                desktop.isError() ? std::string() : desktop.value().variant().toString().toStdString();
                            const bool matches = desktopEntry.empty() ? suffix == bundleID : desktopEntry == bundleID;
                            if (matches && !search->sent) {
                                search->sent = true;
                                call(name, command, bundleID, finished);
                            } else if (search->pending == 0 && !search->sent) {
                                logFailure(bundleID);
                                finished();
                            }
                        });
                }
                if (search->pending == 0) {
                    logFailure(bundleID);
                    finished();
                }
            });
}

void MprisMediaPlayers::deliverTo(MediaCommand command, const std::string& bundleID, const QString& busName,
                                  const Finished& finished) {
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(playerCall(busName, command), kCallTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, command, bundleID, busName, finished](QDBusPendingCallWatcher* watcher) {
                watcher->deleteLater();
                if (watcher->isError())
                    resendIfGone(command, bundleID, busName, finished);
                else
                    finished();
            });
}

void MprisMediaPlayers::resendIfGone(MediaCommand command, const std::string& bundleID, const QString& busName,
                                     const Finished& finished) {
    // Only an instance that has left the bus (a restarted player has a new name) hands the
    // command to the application's player; one that is there and refused keeps the refusal, so
    // another window of the same player never gets it.
    QDBusMessage owner =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << busName;
    auto* asked = new QDBusPendingCallWatcher(m_bus.asyncCall(owner, kCallTimeout), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this,
            [this, command, bundleID, finished](QDBusPendingCallWatcher* watcher) {
                watcher->deleteLater();
                const QDBusPendingReply<bool> reply = *watcher;
                if (!reply.isError() && !reply.value()) return deliver(command, bundleID, finished);
                logFailure(bundleID);
                finished();
            });
}

void MprisMediaPlayers::call(const QString& busName, MediaCommand command, const std::string& bundleID,
                             const Finished& finished) {
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(playerCall(busName, command), kCallTimeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [bundleID, finished](QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        if (watcher->isError()) logFailure(bundleID);
        finished();
    });
}

}  // namespace nimbril
