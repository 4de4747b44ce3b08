#include "app/render/artwork_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <limits>

#include "app/platform/files/file_reader.h"
#include "app/render/qml_module.h"

namespace nimbril {

namespace {

constexpr int kDecodeLimitMegabytes = 256;

// The scheme as written: the text before the first ":" when it looks like a scheme.
QString schemeOf(const QString& url) {
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0) return {};
    const QString scheme = url.left(colon);
    if (!scheme.front().isLetter()) return {};
    for (QChar c : scheme) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return {};
    }
    return scheme;
}

// What QML gets when the application set no cache: nothing is read, nothing is fetched.
class NoDownloads final : public Downloader {
public:
    void get(const std::string&, const DownloadLimits&, Done) override {}
};

class NoFiles final : public FileReader {
public:
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
};

qsizetype costOf(const QImage& image) {
    // In kibibytes, so that large limits stay within the cache's integer costs.
    return qMax<qsizetype>(1, image.sizeInBytes() / 1024);
}

}  // namespace

QImage decodeImage(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeLimitMegabytes);
    QImage image = reader.read();
    // The reader's image may share the raw bytes; a copy owns its pixels.
    return image.isNull() ? QImage() : image.copy();
}

ArtworkCache::ArtworkCache(Downloader& downloader, FileReader& files, QObject* parent)
    : QObject(parent), m_downloader(downloader), m_files(files) {
    m_cache.setMaxCost(qsizetype(kMaxCachedBytes / 1024));
}

ArtworkCache* ArtworkCache::create(QQmlEngine*, QJSEngine*) {
    static NoDownloads noDownloads;
    static NoFiles noFiles;
    static ArtworkCache inert(noDownloads, noFiles);
    ArtworkCache* cache = QmlModule::services().artwork ? QmlModule::services().artwork : &inert;
    QQmlEngine::setObjectOwnership(cache, QQmlEngine::CppOwnership);
    return cache;
}

QImage ArtworkCache::image(const QString& url) {
    if (const QImage* cached = m_cache.object(url)) return *cached;
    const QString scheme = schemeOf(url);
    if (scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        const QString path = QUrl(url).toLocalFile();
        if (path.isEmpty()) return {};
        const auto bytes = m_files.read(path.toStdString());
        if (!bytes) return {};
        QImage image = decodeImage(*bytes);
        if (!image.isNull()) m_cache.insert(url, new QImage(image), costOf(image));
        return image;
    }
    if (scheme == QLatin1String("https") && !m_inFlight.contains(url)) fetch(url);
    return {};
}

bool ArtworkCache::has(const QString& url) { return !image(url).isNull(); }

void ArtworkCache::fetch(const QString& url) {
    m_inFlight.insert(url);
    QPointer<ArtworkCache> self(this);
    m_downloader.get(url.toStdString(), {kMaxDownloadBytes, kDownloadTimeoutSeconds},
                     [self, url](std::optional<std::string> body) {
                         if (!self) return;
                         self->m_inFlight.remove(url);
                         if (!body) return;
                         const QImage image = decodeImage(*body);
                         if (!image.isNull()) self->store(url, image);
                     });
}

void ArtworkCache::store(const QString& url, const QImage& image) {
    m_cache.insert(url, new QImage(image), costOf(image));
    ++m_loads;
    emit didLoad(url);
    emit loadsChanged();
}

}  // namespace nimbril
