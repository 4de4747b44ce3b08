#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>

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
// kDownloadTimeoutSeconds. Failures are not remembered: the next request tries again.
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

signals:
    // A downloaded image was stored under `url`.
    void didLoad(const QString& url);
    void loadsChanged();

private:
    void fetch(const QString& url);
    void store(const QString& url, const QImage& image);

    Downloader& m_downloader;
    FileReader& m_files;
    QCache<QString, QImage> m_cache;
    QSet<QString> m_inFlight;
    int m_loads = 0;
};

// The image that `bytes` hold, or a null image; decoding refuses images that would need more
// than a few hundred megabytes.
QImage decodeImage(const std::string& bytes);

}  // namespace nimbril
