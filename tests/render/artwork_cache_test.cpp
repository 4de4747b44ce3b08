#include "app/render/artwork_cache.h"

#include <QBuffer>
#include <QSignalSpy>

#include <optional>

#include <gtest/gtest.h>

#include "app/platform/downloads/fake_downloader.h"
#include "app/platform/files/file_reader.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace {

std::string png(QColor color) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

class ArtworkCacheTest : public ::testing::Test {
protected:
    FakeDownloader downloader;
    FakeFileReader files;
    ArtworkCache cache{downloader, files};
};

TEST_F(ArtworkCacheTest, DownloadsOncePerAddressAndAnnouncesTheImageOnce) {
    const QString url = QStringLiteral("https://covers.example.com/a.png");
    QSignalSpy loaded(&cache, &ArtworkCache::didLoad);
    EXPECT_TRUE(cache.image(url).isNull());
    EXPECT_TRUE(cache.image(url).isNull());
    ASSERT_EQ(downloader.requests().size(), 1u);
    EXPECT_EQ(downloader.requests()[0].url, url.toStdString());
    EXPECT_EQ(downloader.requests()[0].limits.maxBytes, ArtworkCache::kMaxDownloadBytes);
    EXPECT_EQ(downloader.requests()[0].limits.timeoutSeconds, ArtworkCache::kDownloadTimeoutSeconds);
    EXPECT_TRUE(cache.isInFlight(url));

    ASSERT_TRUE(downloader.answer(url.toStdString(), png(Qt::red)));
    EXPECT_FALSE(cache.isInFlight(url));
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.at(0).at(0).toString(), url);
    EXPECT_EQ(cache.loads(), 1);
    const QImage image = cache.image(url);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(cache.has(url));
    EXPECT_EQ(downloader.requests().size(), 1u);
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(ArtworkCacheTest, FailuresAreForgottenSoTheNextRequestTriesAgain) {
    const QString url = QStringLiteral("https://covers.example.com/b.png");
    QSignalSpy loaded(&cache, &ArtworkCache::didLoad);
    struct Case {
        const char* what;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"no answer", std::nullopt}, {"no image", std::string("<html>not found</html>")}, {"empty", std::string()}};
    std::size_t expected = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(cache.image(url).isNull()) << c.what;
        ASSERT_EQ(downloader.requests().size(), ++expected) << c.what;
        ASSERT_TRUE(downloader.answer(url.toStdString(), c.body)) << c.what;
        EXPECT_FALSE(cache.isInFlight(url)) << c.what;
    }
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_TRUE(cache.image(url).isNull());
    EXPECT_EQ(downloader.requests().size(), expected + 1);
}

TEST_F(ArtworkCacheTest, OnlyHttpsAddressesAreFetched) {
    const char* urls[] = {
        "http://covers.example.com/a.png",
        "data:image/png;base64,iVBORw0KGgo=",
        "covers.example.com/a.png",
        "/tmp/cover.png",
        "HTTPS://covers.example.com/a.png",
        "ftp://covers.example.com/a.png",
        "",
        ":",
    };
    for (const char* url : urls) EXPECT_TRUE(cache.image(QString::fromLatin1(url)).isNull()) << url;
    EXPECT_TRUE(downloader.requests().empty());
}

TEST_F(ArtworkCacheTest, FileAddressesAreReadAtOnceAndKeptWhenTheyHoldAnImage) {
    files.put("/covers/c.png", png(Qt::blue));
    files.put("/covers/text.png", "hello");
    const QString image = QStringLiteral("file:///covers/c.png");
    ASSERT_FALSE(cache.image(image).isNull());
    EXPECT_EQ(cache.image(image).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(files.reads("/covers/c.png"), 1) << "the second answer comes from memory";

    for (const char* url : {"file:///covers/missing.png", "file:///covers/text.png"}) {
        EXPECT_TRUE(cache.image(QString::fromLatin1(url)).isNull()) << url;
        EXPECT_TRUE(cache.image(QString::fromLatin1(url)).isNull()) << url;
    }
    EXPECT_EQ(files.reads("/covers/missing.png"), 2) << "a failed read is tried again";
    EXPECT_EQ(files.reads("/covers/text.png"), 2);
    EXPECT_TRUE(downloader.requests().empty());
}

TEST_F(ArtworkCacheTest, AnswersAfterTheCacheIsGoneAreIgnored) {
    FakeDownloader later;
    auto shortLived = std::make_unique<ArtworkCache>(later, files);
    const QString url = QStringLiteral("https://covers.example.com/d.png");
    EXPECT_TRUE(shortLived->image(url).isNull());
    shortLived.reset();
    EXPECT_TRUE(later.answer(url.toStdString(), png(Qt::green)));
}

// A PNG of `side` by `side` pixels that is small as a file: one bit a pixel, all one colour.
std::string largePng(int side) {
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(DecodeImageTest, RefusesWhatIsNoImageAndWhatPassesTheLimit) {
    const std::string small = largePng(100);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t limit;
        std::optional<ImageRefusal> refusal;
    };
    const Case cases[] = {
        {"empty", "", ArtworkCache::kMaxCachedBytes, ImageRefusal::NoImage},
        {"a header alone", "GIF89a", ArtworkCache::kMaxCachedBytes, ImageRefusal::NoImage},
        {"an image", png(Qt::white), ArtworkCache::kMaxCachedBytes, std::nullopt},
        {"exactly at the limit", small, 100 * 100 * 4, std::nullopt},
        {"a byte past the limit", small, 100 * 100 * 4 - 1, ImageRefusal::TooLarge},
        {"6000 square against the cache", largePng(6000), ArtworkCache::kMaxCachedBytes, ImageRefusal::TooLarge},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeImage(c.bytes, c.limit);
        if (c.refusal) {
            ASSERT_FALSE(decoded.ok()) << c.what;
            EXPECT_EQ(decoded.error(), *c.refusal) << c.what << ": " << description(decoded.error());
        } else {
            ASSERT_TRUE(decoded.ok()) << c.what;
            EXPECT_FALSE(decoded.value().isNull()) << c.what;
        }
    }
}

TEST_F(ArtworkCacheTest, AnImageTooLargeToKeepIsFetchedOnceAndNeverAnnounced) {
    const QString url = QStringLiteral("https://covers.example.com/huge.png");
    QSignalSpy loaded(&cache, &ArtworkCache::didLoad);
    QSignalSpy loadsChanged(&cache, &ArtworkCache::loadsChanged);
    EXPECT_TRUE(cache.image(url).isNull());
    ASSERT_TRUE(downloader.answer(url.toStdString(), largePng(6000)));
    EXPECT_FALSE(cache.isInFlight(url));
    EXPECT_TRUE(cache.isOversized(url));
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(loadsChanged.count(), 0);
    EXPECT_EQ(cache.loads(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cache.image(url).isNull());
        EXPECT_FALSE(cache.has(url));
    }
    EXPECT_EQ(downloader.requests().size(), 1u) << "the oversized address is not fetched again";

    // Another address still loads, and only that changes `loads`.
    const QString small = QStringLiteral("https://covers.example.com/small.png");
    EXPECT_TRUE(cache.image(small).isNull());
    ASSERT_TRUE(downloader.answer(small.toStdString(), png(Qt::red)));
    EXPECT_EQ(cache.loads(), 1);
    EXPECT_EQ(loadsChanged.count(), 1);
    EXPECT_FALSE(cache.image(small).isNull());
}

TEST_F(ArtworkCacheTest, AFileTooLargeToKeepIsReadOnce) {
    files.put("/covers/huge.png", largePng(6000));
    const QString url = QStringLiteral("file:///covers/huge.png");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cache.image(url).isNull());
    EXPECT_EQ(files.reads("/covers/huge.png"), 1);
    EXPECT_TRUE(cache.isOversized(url));
}

}  // namespace
}  // namespace nimbril

namespace nimbril::testing {
namespace {

TEST(ArtworkViewTest, ACoverTooLargeToKeepLeavesThePlaceholderAndIsFetchedOnce) {
    ViewServices& services = viewServices();
    const std::string url = "https://covers.example.com/view-huge.png";
    ViewHarness view;
    ASSERT_TRUE(view.load(
        QStringLiteral("Column { MediaArtwork { url: \"%1\"; size: 46 } MediaArtwork { url: \"%1\"; size: 30 } }")
            .arg(QString::fromStdString(url))))
        << view.errors().toStdString();
    const auto requestsFor = [&services, &url] {
        std::size_t count = 0;
        for (const auto& request : services.downloader.requests()) count += request.url == url ? 1 : 0;
        return count;
    };
    EXPECT_EQ(requestsFor(), 1u);
    ASSERT_TRUE(services.downloader.answer(url, largePng(6000)));
    for (int i = 0; i < 3; ++i) {
        view.grab();
        ViewHarness::wait(20);
    }
    EXPECT_EQ(requestsFor(), 1u);
    const QList<QQuickItem*> placeholders = view.items(QStringLiteral("artworkPlaceholder"));
    const QList<QQuickItem*> images = view.items(QStringLiteral("artworkImage"));
    ASSERT_EQ(placeholders.size(), 2);
    ASSERT_EQ(images.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(placeholders[i]->isVisible()) << i;
        EXPECT_FALSE(images[i]->isVisible()) << i;
    }
}

TEST(ArtworkViewTest, DrawingTheImageStartsNoDownload) {
    ViewServices& services = viewServices();
    const std::string url = "https://covers.example.com/view-lost.png";
    ViewHarness view;
    ASSERT_TRUE(view.load(
        QStringLiteral("ArtworkImage { width: 40; height: 40; url: \"%1\" }").arg(QString::fromStdString(url))))
        << view.errors().toStdString();
    const auto requestsFor = [&services, &url] {
        std::size_t count = 0;
        for (const auto& request : services.downloader.requests()) count += request.url == url ? 1 : 0;
        return count;
    };
    // Setting the address asks for it, once.
    EXPECT_EQ(requestsFor(), 1u);
    ASSERT_TRUE(services.downloader.answer(url, std::nullopt));
    // The failed download is forgotten; drawing again must not be what asks anew.
    for (int i = 0; i < 3; ++i) {
        view.root()->update();
        view.grab();
    }
    EXPECT_EQ(requestsFor(), 1u);

    // A download that lands is drawn.
    const std::string second = "https://covers.example.com/view-red.png";
    view.root()->setProperty("url", QString::fromStdString(second));
    ASSERT_TRUE(services.downloader.answer(second, png(Qt::red)));
    EXPECT_TRUE(colorNear(view.colorAtRoot({20, 20}), Qt::red));
}

}  // namespace
}  // namespace nimbril::testing
