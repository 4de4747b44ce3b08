#include "nowplaying/mpris_follower.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QStringList>

#include <unistd.h>

#include "app/base/file_url.h"
#include "app/base/write_all.h"
#include "app/platform/media/mpris_bus_name.h"

namespace nimbril::nowplaying {
namespace {

const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// A player that does not answer within this is read as having nothing to say.
constexpr int kCallTimeout = 1500;

bool isPlayerName(const QString& name) {
    return name.startsWith(QString::fromUtf8(kMprisBusPrefix.data(), int(kMprisBusPrefix.size())));
}

// A dictionary inside a variant arrives as a D-Bus argument still to be read.
QVariantMap dictionary(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

QVariant unwrapped(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) return value.value<QDBusVariant>().variant();
    return value;
}

std::optional<std::string> text(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    if (value.canConvert<QDBusObjectPath>() && value.userType() == qMetaTypeId<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path().toStdString();
    const QString string = value.toString();
    if (string.isEmpty()) return std::nullopt;
    return string.toStdString();
}

std::vector<std::string> texts(const QVariant& value) {
    std::vector<std::string> list;
    QStringList strings = value.toStringList();
    if (strings.isEmpty() && value.canConvert<QDBusArgument>())
        strings = qdbus_cast<QStringList>(value.value<QDBusArgument>());
    for (const QString& string : strings)
        if (!string.isEmpty()) list.push_back(string.toStdString());
    return list;
}

std::optional<std::int64_t> integer(const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return number;
}

PlayerState::Status status(const QString& text) {
    if (text == QLatin1String("Playing")) return PlayerState::Status::playing;
    if (text == QLatin1String("Paused")) return PlayerState::Status::paused;
    return PlayerState::Status::stopped;
}

double nowSince1970() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000; }

}  // namespace

MprisFollower::MprisFollower(QDBusConnection bus, std::filesystem::path artworkDirectory, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_artworkDirectory(std::move(artworkDirectory)) {}

void MprisFollower::start() {
    m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                  SLOT(nameOwnerChanged(QString, QString, QString)));
    m_bus.connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QDBusMessage)));
    m_bus.connect(QString(), kPath, kPlayer, QStringLiteral("Seeked"), this, SLOT(seeked(QDBusMessage)));
    const QDBusReply<QStringList> names = m_bus.interface()->registeredServiceNames();
    if (names.isValid())
        for (const QString& name : names.value())
            if (isPlayerName(name)) addPlayer(name);
    report();
}

void MprisFollower::nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner) {
    if (!isPlayerName(name)) return;
    if (!oldOwner.isEmpty()) removePlayer(name);
    if (!newOwner.isEmpty()) addPlayer(name);
    report();
}

void MprisFollower::addPlayer(const QString& busName) {
    const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(busName);
    if (!owner.isValid()) return;
    m_owners[owner.value()] = busName;
    PlayerState& player = m_players[busName.toStdString()];
    player.busName = busName.toStdString();
    player.owner = owner.value().toStdString();
    readAll(busName);
}

void MprisFollower::removePlayer(const QString& busName) {
    m_players.erase(busName.toStdString());
    for (auto it = m_owners.begin(); it != m_owners.end();)
        it = it->second == busName ? m_owners.erase(it) : std::next(it);
}

void MprisFollower::readAll(const QString& busName) {
    auto found = m_players.find(busName.toStdString());
    if (found == m_players.end()) return;
    for (const QString& interface : {kRoot, kPlayer}) {
        QDBusMessage call = QDBusMessage::createMethodCall(busName, kPath, kProperties, QStringLiteral("GetAll"));
        call.setArguments({interface});
        const QDBusMessage answer = m_bus.call(call, QDBus::Block, kCallTimeout);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) continue;
        const QVariantMap properties = dictionary(answer.arguments().first());
        if (interface == kRoot)
            applyRoot(found->second, properties);
        else
            applyPlayer(found->second, properties);
    }
    readPosition(busName);
}

void MprisFollower::readPosition(const QString& busName) {
    auto found = m_players.find(busName.toStdString());
    if (found == m_players.end()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(busName, kPath, kProperties, QStringLiteral("Get"));
    call.setArguments({kPlayer, QStringLiteral("Position")});
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, kCallTimeout);
    PlayerState& player = found->second;
    player.positionMicroseconds.reset();
    player.positionReadAt.reset();
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return;
    if (const auto position = integer(unwrapped(answer.arguments().first())); position && *position >= 0) {
        player.positionMicroseconds = position;
        player.positionReadAt = nowSince1970();
    }
}

void MprisFollower::applyRoot(PlayerState& player, const QVariantMap& properties) {
    if (properties.contains(QStringLiteral("Identity"))) player.identity = text(properties.value("Identity"));
    if (properties.contains(QStringLiteral("DesktopEntry")))
        player.desktopEntry = text(properties.value("DesktopEntry"));
}

bool MprisFollower::applyPlayer(PlayerState& player, const QVariantMap& properties) {
    bool moved = false;
    if (properties.contains(QStringLiteral("PlaybackStatus"))) {
        const auto next = status(properties.value("PlaybackStatus").toString());
        if (next != player.status) {
            if (next == PlayerState::Status::playing) player.playingSince = ++m_sequence;
            player.status = next;
            moved = true;
        }
    }
    if (properties.contains(QStringLiteral("Rate"))) {
        bool ok = false;
        const double rate = properties.value("Rate").toDouble(&ok);
        player.rate = ok ? std::optional(rate) : std::nullopt;
    }
    if (properties.contains(QStringLiteral("Metadata"))) {
        const QVariantMap metadata = dictionary(properties.value("Metadata"));
        const auto trackID = text(metadata.value("mpris:trackid"));
        const auto title = text(metadata.value("xesam:title"));
        if (trackID != player.trackID || title != player.title) moved = true;
        player.trackID = trackID;
        player.title = title;
        player.artists = texts(metadata.value("xesam:artist"));
        player.album = text(metadata.value("xesam:album"));
        player.lengthMicroseconds = integer(metadata.value("mpris:length"));
        const auto artURL = text(metadata.value("mpris:artUrl"));
        if (artURL != player.artURL || !player.artworkPath) {
            player.artURL = artURL;
            player.artworkPath.reset();
            findArtwork(player);
        }
    }
    player.activeAt = ++m_sequence;
    return moved;
}

void MprisFollower::findArtwork(PlayerState& player) {
    if (!player.artURL) return;
    const std::string& url = *player.artURL;
    if (url.starts_with("file://")) {
        if (const auto path = localPathOf(url)) player.artworkPath = path->string();
        return;
    }
    if (!url.starts_with("https://") || m_artworkDirectory.empty()) return;
    const auto name = artworkFileName(player.trackID, url);
    if (!name) return;
    const std::filesystem::path file = m_artworkDirectory / *name;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        player.artworkPath = file.string();
        return;
    }
    const std::string busName = player.busName;
    m_artwork.fetch(url, file, [this, busName, url](const std::optional<std::filesystem::path>& written) {
        const auto found = m_players.find(busName);
        if (!written || found == m_players.end() || found->second.artURL != url) return;
        found->second.artworkPath = written->string();
        report();
    });
}

PlayerState* MprisFollower::senderPlayer(const QDBusMessage& message) {
    const auto owner = m_owners.find(message.service());
    if (owner == m_owners.end()) return nullptr;
    const auto found = m_players.find(owner->second.toStdString());
    return found == m_players.end() ? nullptr : &found->second;
}

void MprisFollower::propertiesChanged(const QDBusMessage& message) {
    PlayerState* player = senderPlayer(message);
    const QList<QVariant> arguments = message.arguments();
    if (!player || arguments.size() < 2) return;
    const QString interface = arguments.at(0).toString();
    const QVariantMap changed = dictionary(arguments.at(1));
    const QStringList invalidated = arguments.size() > 2 ? arguments.at(2).toStringList() : QStringList();
    const QString busName = QString::fromStdString(player->busName);
    if (interface == kRoot) {
        applyRoot(*player, changed);
    } else if (interface == kPlayer) {
        if (invalidated.contains(QStringLiteral("Metadata")) || invalidated.contains(QStringLiteral("PlaybackStatus")))
            readAll(busName);
        else if (applyPlayer(*player, changed))
            readPosition(busName);
    }
    report();
}

void MprisFollower::seeked(const QDBusMessage& message) {
    PlayerState* player = senderPlayer(message);
    if (!player || message.arguments().isEmpty()) return;
    if (const auto position = integer(message.arguments().first()); position && *position >= 0) {
        player->positionMicroseconds = position;
        player->positionReadAt = nowSince1970();
    }
    player->activeAt = ++m_sequence;
    report();
}

void MprisFollower::report() {
    const std::string line = helperLine(reportedPlayer(m_players));
    if (line == m_lastLine) return;
    m_lastLine = line;
    // Nobody reads any more: the application is gone.
    if (!writeAll(STDOUT_FILENO, line + "\n")) QCoreApplication::exit(0);
}

}  // namespace nimbril::nowplaying
