#include "app/render/controls/thumbnail_makers.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "app/platform/images/vips_image_codec.h"
#include "app/platform/pdf/qpdf_pdf_engine.h"
#include "app/platform/process/fake_process_runner.h"
#include "app/platform/process/qt_process_runner.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace thumbnail_makers_test {

class ThumbnailMakersTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name) { return std::filesystem::path(folder.path().toStdString()) / name; }

    // Asks for the picture on a worker, as the application does, while this thread runs the events.
    std::optional<QImage> pictureAway(FileThumbnails& thumbnails, const std::filesystem::path& path, double side) {
        auto made = std::async(std::launch::async, [&] { return thumbnails.picture(path, side); });
        while (made.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return made.get();
    }

    QTemporaryDir folder;
    std::shared_ptr<const ImageCodec> codec = std::make_shared<VipsImageCodec>();
};

TEST_F(ThumbnailMakersTest, APdfShowsItsFirstPageAtTwiceTheSide) {
    const auto pdf = file("letter.pdf");
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), Qt::blue);
        writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::red);
    }
    const QpdfPdfEngine engine;
    FileThumbnails thumbnails(codec, {pdfPageMaker(engine, codec), {}});
    const auto page = thumbnails.picture(pdf, 24);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->height(), 48) << "A4 stands: its longer side is 2 × 24";
    EXPECT_NEAR(page->width(), 34, 1);
    // Page 1: blue above, white below (never the red of page 2).
    EXPECT_EQ(page->pixelColor(page->width() / 2, 4), QColor(Qt::blue));
    EXPECT_EQ(page->pixelColor(page->width() / 2, 44), QColor(Qt::white));

    const auto broken = file("broken.pdf");
    QFile out(QString::fromStdString(broken.string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("%PDF-1.4 not really");
    out.close();
    EXPECT_FALSE(thumbnails.picture(broken, 24));
}

TEST_F(ThumbnailMakersTest, AMovieFrameIsOneFfmpegRunWithAnArgumentVectorAndATimeLimit) {
    FakeProcessRunner runner;
    const auto movie = file("clip -v.mp4");
    QFile(QString::fromStdString(movie.string())).open(QIODevice::WriteOnly);
    QObject runnerThread;
    FileThumbnails thumbnails(codec, {{}, movieFrameMaker(runner, &runnerThread, "/usr/bin/ffmpeg")});
    auto made = std::async(std::launch::async, [&] { return thumbnails.picture(movie, 17); });
    runEvents(60, [&] { return !runner.runs.empty(); });
    ASSERT_EQ(runner.runs.size(), 1u);
    const ProcessRequest& request = runner.runs.front().request;
    EXPECT_EQ(request.program, "/usr/bin/ffmpeg");
    EXPECT_EQ(request.timeLimitSeconds, 10);
    EXPECT_EQ(request.arguments, movieFrameArguments(movie, 34));
    const auto input = std::find(request.arguments.begin(), request.arguments.end(), "-i");
    ASSERT_NE(input, request.arguments.end());
    EXPECT_EQ(*(input + 1), movie.string()) << "the name is one argument, never split";
    EXPECT_EQ(*(input - 1), "0.5");
    runner.finish(ProcessOutcome{ProcessOutcome::Kind::timedOut});
    EXPECT_FALSE(made.get()) << "a run that timed out gives the icon";
    EXPECT_FALSE(thumbnails.cached(movie, 17)) << "and is not kept";
}

TEST_F(ThumbnailMakersTest, ARealMovieGivesItsFrameAtHalfASecond) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) GTEST_SKIP() << "no ffmpeg";
    const auto movie = file("green.mp4");
    QProcess make;
    make.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "color=c=0x00ff00:s=160x90:d=1", "-pix_fmt", "yuv420p",
                        QString::fromStdString(movie.string())});
    ASSERT_TRUE(make.waitForFinished(30000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    QtProcessRunner runner;
    FileThumbnails thumbnails(codec, {{}, movieFrameMaker(runner, &runner, ffmpeg.toStdString())});
    const auto frame = pictureAway(thumbnails, movie, 24);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(48, 27));
    const QColor middle = frame->pixelColor(24, 13);
    EXPECT_GT(middle.green(), 200);
    EXPECT_LT(middle.red(), 40);
    EXPECT_TRUE(thumbnails.cached(movie, 24));

    // Shorter than half a second: no frame, the icon stays, and nothing is kept.
    const auto brief = file("brief.mp4");
    make.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=64x64:d=0.2", "-pix_fmt", "yuv420p",
                        QString::fromStdString(brief.string())});
    ASSERT_TRUE(make.waitForFinished(30000));
    EXPECT_FALSE(pictureAway(thumbnails, brief, 24));
    EXPECT_FALSE(thumbnails.cached(brief, 24));
}

}  // namespace thumbnail_makers_test
}  // namespace nimbril::testing
