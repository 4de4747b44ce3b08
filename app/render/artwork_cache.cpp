#include "app/render/artwork_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <algorithm>
#include <cstdint>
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

// Whether an image of `size` takes at most `maxBytes` at four bytes a pixel.
bool fitsIn(QSize size, std::size_t maxBytes) {
    if (size.width() <= 0 || size.height() <= 0) return true;
    const auto pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    return pixels <= std::uint64_t(maxBytes) / 4;
}

qsizetype costOf(const QImage& image) {
    // In kibibytes, so that large limits stay within the cache's integer costs.
    return qMax<qsizetype>(1, image.sizeInBytes() / 1024);
}

}  // namespace

const char* description(ImageRefusal refusal) {
    switch (refusal) {
        case ImageRefusal::NoImage:
            return "The data are not an image.";
        case ImageRefusal::TooLarge:
            return "The image is too large to keep.";
    }
    return "The data are not an image.";
}

Result<QImage, ImageRefusal> decodeImage(const std::string& bytes, std::size_t maxPixelBytes) {
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return ImageRefusal::NoImage;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header tells the size; an image past the limit is not decoded at all.
    const QSize size = reader.size();
    if (size.isValid() && !fitsIn(size, maxPixelBytes)) return ImageRefusal::TooLarge;
    // A format that names no size up front is still held to the limit while it decodes.
    reader.setAllocationLimit(int(std::min<std::size_t>(maxPixelBytes / (1024 * 1024) + 1, kDecodeLimitMegabytes)));
    QImage image = reader.read();
    if (image.isNull()) return ImageRefusal::NoImage;
    if (!fitsIn(image.size(), maxPixelBytes)) return ImageRefusal::TooLarge;
    // The reader's image may share the raw bytes; a copy owns its pixels.
    return image.copy();
}

ArtworkCache::ArtworkCache(Downloader& downloader, FileReader& files, QObject* parent)
    : QObject(parent), m_downloader(downloader), m_files(files) {
    m_cache.setMaxCost(qsizetype(kMaxCachedBytes / 1024));
}

ArtworkCache& QmlModule::noArtwork() {
    static NoDownloads noDownloads;
    static NoFiles noFiles;
    static ArtworkCache inert(noDownloads, noFiles);
    return inert;
}

ArtworkCache* ArtworkCache::create(QQmlEngine*, QJSEngine*) {
    ArtworkCache* cache = &QmlModule::services().artwork;
    QQmlEngine::setObjectOwnership(cache, QQmlEngine::CppOwnership);
    return cache;
}

QImage ArtworkCache::image(const QString& url) {
    if (const QImage* cached = m_cache.object(url)) return *cached;
    if (m_oversized.contains(url)) return {};
    const QString scheme = schemeOf(url);
    if (scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
        const QString path = QUrl(url).toLocalFile();
        if (path.isEmpty()) return {};
        const auto bytes = m_files.read(path.toStdString());
        if (!bytes) return {};
        auto decoded = decodeImage(*bytes, kMaxCachedBytes);
        if (!decoded.ok()) {
            if (decoded.error() == ImageRefusal::TooLarge) rememberOversized(url);
            return {};
        }
        keep(url, decoded.value());
        return decoded.value();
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
                         if (self) self->landed(url, body);
                     });
}

void ArtworkCache::landed(const QString& url, const std::optional<std::string>& body) {
    m_inFlight.remove(url);
    if (!body) return;
    auto decoded = decodeImage(*body, kMaxCachedBytes);
    if (!decoded.ok()) {
        if (decoded.error() == ImageRefusal::TooLarge) rememberOversized(url);
        return;
    }
    // Views look again only when there is something new to see.
    if (!keep(url, decoded.value())) return;
    ++m_loads;
    emit didLoad(url);
    emit loadsChanged();
}

bool ArtworkCache::keep(const QString& url, const QImage& image) {
    // The cache deletes what it cannot hold and says so.
    return m_cache.insert(url, new QImage(image), costOf(image));
}

void ArtworkCache::rememberOversized(const QString& url) {
    if (m_oversized.size() >= kMaxOversized) m_oversized.clear();
    m_oversized.insert(url);
}

}  // namespace nimbril
