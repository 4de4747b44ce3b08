#include "app/render/controls/file_thumbnails.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/platform/images/vips_image_codec.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace file_thumbnails_test {

class FileThumbnailsTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name) { return std::filesystem::path(folder.path().toStdString()) / name; }
    std::filesystem::path picture(const char* name, QSize size, const char* format = "PNG") {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const auto path = file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }

    QTemporaryDir folder;
    std::shared_ptr<FileThumbnails> thumbnails = std::make_shared<FileThumbnails>(std::make_shared<VipsImageCodec>());
};

TEST_F(FileThumbnailsTest, PicturesAreTwiceTheSideAndNeverEnlarged) {
    struct Case {
        const char* name;
        QSize size;
        double side;
        QSize made;
    };
    const Case cases[] = {
        {"wide.png", {200, 100}, 24, {48, 24}},
        {"tall.jpg", {100, 400}, 24.5, {12, 49}},
        {"small.png", {10, 10}, 24, {10, 10}},
    };
    for (const Case& c : cases) {
        const auto path = picture(c.name, c.size, std::string(c.name).ends_with("jpg") ? "JPEG" : "PNG");
        const auto made = thumbnails->picture(path, c.side);
        ASSERT_TRUE(made) << c.name;
        EXPECT_EQ(made->size(), c.made) << c.name;
    }
}

TEST_F(FileThumbnailsTest, SidesShareAKeyAndFailuresAreNotCached) {
    const auto path = picture("a.png", {100, 100});
    ASSERT_TRUE(thumbnails->picture(path, 24));
    // 24.5 finds the 48-pixel picture made for 24.
    const auto shared = thumbnails->cached(path, 24.5);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 48);
    std::filesystem::remove(path);
    EXPECT_TRUE(thumbnails->picture(path, 24)) << "kept for the run";

    const auto later = file("later.png");
    EXPECT_FALSE(thumbnails->picture(later, 24));
    picture("later.png", {20, 20});
    EXPECT_TRUE(thumbnails->picture(later, 24)) << "a failure is tried again";
}

TEST_F(FileThumbnailsTest, OnlyRegularFilesOfPictureKindsAreRead) {
    const auto fifo = file("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(thumbnails->picture(fifo, 24));
    EXPECT_FALSE(thumbnails->picture(file("missing.png"), 24));
    const auto text = file("notes.txt");
    QFile(QString::fromStdString(text.string())).open(QIODevice::WriteOnly);
    EXPECT_FALSE(thumbnails->picture(text, 24));
    EXPECT_FALSE(thumbnails->picture(picture("zero.png", {10, 10}), 0));
    // Movies and PDFs wait for their makers; without them, the icon.
    EXPECT_EQ(FileThumbnails::kindOf("a.mov"), FileThumbnails::Kind::movie);
    EXPECT_EQ(FileThumbnails::kindOf("a.pdf"), FileThumbnails::Kind::pdf);
    EXPECT_EQ(FileThumbnails::kindOf("a.heic"), FileThumbnails::Kind::image);
    EXPECT_EQ(FileThumbnails::kindOf("folder"), FileThumbnails::Kind::other);
}

TEST(FileThumbnailView, AFileWithoutAPictureShowsItsIconAndAFolderTheFolderIcon) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property string file
    width: 40; height: 40
    FileThumbnail { url: root.file; side: 34 }
})");
    // The harness's thumbnails have no image codec: a real PNG asks for its picture and keeps its icon.
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("shot.png"));
    QImage(20, 20, QImage::Format_RGB32).save(png);
    for (const QString& url : {QStringLiteral("file:///nowhere/a.xyzunknown"), QStringLiteral("file:///nowhere/folder"),
                               QStringLiteral("file:///nowhere/a.pdf"), QUrl::fromLocalFile(png).toString()}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(doc, {{"file", url}})) << view.errors().toStdString();
        ViewHarness::wait(200);
        view.grab();
        QQuickItem* picture = view.item(QStringLiteral("fileThumbnailPicture"));
        EXPECT_FALSE(picture->property("hasPicture").toBool()) << url.toStdString();
        EXPECT_TRUE(picture->property("hasIcon").toBool()) << url.toStdString();
        EXPECT_FALSE(view.item(QStringLiteral("fileThumbnailSymbol"))->isVisible()) << url.toStdString();
    }
}

}  // namespace file_thumbnails_test
}  // namespace nimbril::testing
