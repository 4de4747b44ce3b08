#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/base/result.h"

#include "app/platform/downloads/downloader.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class FileReader;

// Media cards carry their cover as a URL; views need its image at once while they draw. The
// cache answers from memory, reads file URLs on the spot and fetches HTTPS addresses in the
// background for a later draw, one download per address at a time. Any other address (http,
// data, no scheme) never fetches anything.
//
// Files named by a card come from outside: only regular files up to kMaxFileBytes are read
// (the reader refuses FIFOs and devices). Downloads stop at kMaxDownloadBytes or after
// kDownloadTimeoutSeconds. Failures are not remembered: the next request tries again, except
// for an image too large for the cache, which is never decoded and not fetched or read again.
// Decoded images are kept up to kMaxCachedBytes; the oldest unused go first. Main thread only.
class ArtworkCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int loads READ loads NOTIFY loadsChanged)

public:
    static constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;
    static constexpr std::size_t kMaxDownloadBytes = 32 * 1024 * 1024;
    static constexpr double kDownloadTimeoutSeconds = 30;
    static constexpr std::size_t kMaxCachedBytes = 128 * 1024 * 1024;
    // How many addresses of oversized images are remembered; past it the list starts again.
    static constexpr int kMaxOversized = 256;

    ArtworkCache(Downloader& downloader, FileReader& files, QObject* parent = nullptr);

    // The process's cache for QML (set by the application at start; see qml_module.h).
    static ArtworkCache* create(QQmlEngine*, QJSEngine*);

    // The image for `url` if it can be had now; a null image otherwise. The scheme is compared
    // as written: only "https" downloads.
    QImage image(const QString& url);
    // Whether image(url) gives an image now.
    Q_INVOKABLE bool has(const QString& url);

    // How many downloads have been stored so far; bindings that depend on it look again.
    int loads() const { return m_loads; }
    bool isInFlight(const QString& url) const { return m_inFlight.contains(url); }
    // Whether `url` named an image too large to keep, so it is not asked for again.
    bool isOversized(const QString& url) const { return m_oversized.contains(url); }

signals:
    // A downloaded image was stored under `url`.
    void didLoad(const QString& url);
    void loadsChanged();

private:
    void fetch(const QString& url);
    void landed(const QString& url, const std::optional<std::string>& body);
    bool keep(const QString& url, const QImage& image);
    void rememberOversized(const QString& url);

    Downloader& m_downloader;
    FileReader& m_files;
    QCache<QString, QImage> m_cache;
    QSet<QString> m_inFlight;
    QSet<QString> m_oversized;
    int m_loads = 0;
};

// Why bytes gave no image.
enum class ImageRefusal {
    NoImage,   // not an image in a format this system reads, or damaged
    TooLarge,  // its pixels would take more memory than allowed
};
const char* description(ImageRefusal refusal);

// The image that `bytes` hold. An image whose pixels would take more than `maxPixelBytes` (at
// four bytes a pixel) is refused before it is decoded.
Result<QImage, ImageRefusal> decodeImage(const std::string& bytes, std::size_t maxPixelBytes);

}  // namespace nimbril
