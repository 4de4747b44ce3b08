#pragma once

#include <QNetworkAccessManager>
#include <QObject>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace nimbril::nowplaying {

// Downloads a player's https cover once into the artwork folder: at most kMaxBytes within
// kMaxSeconds, written only when whole (status 200, not empty). Players hand out any address;
// the caps keep one from filling the disk or holding the helper.
class ArtworkFetcher final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 10 << 20;
    static constexpr int kMaxSeconds = 15;

    explicit ArtworkFetcher(QObject* parent = nullptr);

    // Calls `done` with the file's path once it is written; nothing on failure. A file already
    // being fetched is not asked for again.
    void fetch(const std::string& url, const std::filesystem::path& file,
               std::function<void(const std::filesystem::path&)> done);

private:
    QNetworkAccessManager m_network;
    std::set<std::filesystem::path> m_pending;
};

}  // namespace nimbril::nowplaying
