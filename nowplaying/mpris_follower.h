#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "nowplaying/artwork_fetcher.h"
#include "nowplaying/player_state.h"

namespace nimbril::nowplaying {

// Follows every MPRIS player on the session bus and writes a line whenever what it reports
// changes: players coming and going, their status, track and position.
class MprisFollower final : public QObject {
    Q_OBJECT
public:
    MprisFollower(QDBusConnection bus, std::filesystem::path artworkDirectory, QObject* parent = nullptr);

    // Lists the players already there and starts following; the first line follows soon after.
    void start();

private slots:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void propertiesChanged(const QDBusMessage& message);
    void seeked(const QDBusMessage& message);

private:
    void addPlayer(const QString& busName);
    void removePlayer(const QString& busName);
    void readAll(const QString& busName);
    void readPosition(const QString& busName);
    void applyRoot(PlayerState& player, const QVariantMap& properties);
    // True when the status or the track changed, so the position is read again.
    bool applyPlayer(PlayerState& player, const QVariantMap& properties);
    void findArtwork(PlayerState& player);
    // The player that sent a signal, by the sender's unique name.
    PlayerState* senderPlayer(const QDBusMessage& message);
    void report();

    QDBusConnection m_bus;
    std::filesystem::path m_artworkDirectory;
    ArtworkFetcher m_artwork;
    std::map<std::string, PlayerState> m_players;
    std::map<QString, QString> m_owners;  // unique name to well-known name
    std::uint64_t m_sequence = 0;
    std::string m_lastLine;
};

}  // namespace nimbril::nowplaying
