#include "app/render/artwork_cache.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/platform/downloads/fake_downloader.h"
#include "app/platform/files/file_reader.h"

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

TEST(DecodeImageTest, RefusesWhatIsNoImage) {
    EXPECT_TRUE(decodeImage("").isNull());
    EXPECT_TRUE(decodeImage("GIF89a").isNull());
    EXPECT_FALSE(decodeImage(png(Qt::white)).isNull());
}

}  // namespace
}  // namespace nimbril
