#pragma once

#include <QNetworkAccessManager>
#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace nimbril::nowplaying {

// How much of a cover the helper takes, for how long it waits, and how many covers its folder
// keeps (the newest).
struct ArtworkLimits {
    qint64 bytes = 10 << 20;
    int seconds = 15;
    std::size_t keptFiles = 40;
};

// Downloads a player's https cover once into the artwork folder: at most 10 MiB within 15 s,
// written only when whole (status 200, not empty); then only the newest covers stay in the
// folder. Players hand out any address; the caps keep one from filling the disk or holding the
// helper.
class ArtworkFetcher final : public QObject {
    Q_OBJECT
public:
    explicit ArtworkFetcher(ArtworkLimits limits = {}, QObject* parent = nullptr);

    // Calls `done` once with the file's path when it is written, or with nothing. A file already
    // being fetched is not asked for again (and that call gets no answer).
    void fetch(const std::string& url, const std::filesystem::path& file,
               std::function<void(const std::optional<std::filesystem::path>&)> done);

private:
    ArtworkLimits m_limits;
    QNetworkAccessManager m_network;
    std::set<std::filesystem::path> m_pending;
};

}  // namespace nimbril::nowplaying
