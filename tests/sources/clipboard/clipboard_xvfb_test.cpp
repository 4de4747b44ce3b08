// The clipboard history's desktop side on an X server of the test's own: copies made by xclip,
// read by the real reader; a clip written back and read by xclip; Ctrl+V typed through XTEST.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/platform/pasteboard/qt_image_probe.h"
#include "app/platform/pasteboard/qt_pasteboard.h"
#include "app/platform/pasteboard/qt_system_clipboard.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xtest_paste_keys.h"
#include "app/sources/builtins/clipboard/clipboard_reader.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb_server.h"

// On X11 Qt finds fonts through fontconfig, whose caches are never freed before the program ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace nimbril::testing {
namespace clipboard_xvfb_test {

// Waits are generous for a loaded machine; nothing here measures how long anything took.
constexpr double kPatience = 20.0;

// One server and one widget application for the whole program: Qt's application cannot be
// made twice.
std::string widgetsOnXvfb() {
    static const std::unique_ptr<XvfbServer> server = [] {
        auto started = XvfbServer::start({"1024x768x24"});
        if (!started) return started;
        ::setenv("DISPLAY", started->display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        static int argc = 1;
        static char name[] = "nimbril-clipboard-tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return started;
    }();
    return server ? server->display() : std::string();
}

class ClipboardXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = widgetsOnXvfb();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        board = std::make_unique<QtSystemClipboard>();
        reader = std::make_unique<ClipboardReader>(*board, images, nullptr, [] { return std::string("clip"); });
    }

    // xclip takes the clipboard and keeps serving it in the background until another owner takes it.
    void xclipCopy(const QStringList& arguments, const QByteArray& input = {}) {
        QProcess xclip;
        xclip.start("xclip", QStringList{"-selection", "clipboard"} + arguments);
        ASSERT_TRUE(xclip.waitForStarted());
        if (!input.isEmpty()) xclip.write(input);
        xclip.closeWriteChannel();
        ASSERT_TRUE(runEvents(kPatience, [&] { return xclip.state() == QProcess::NotRunning; }));
    }

    // What xclip reads; our own loop must run meanwhile to answer when we own the clipboard.
    QByteArray xclipPaste(const QString& type) {
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-o", "-t", type});
        EXPECT_TRUE(xclip.waitForStarted());
        EXPECT_TRUE(runEvents(kPatience, [&] { return xclip.state() == QProcess::NotRunning; }));
        return xclip.readAllStandardOutput();
    }

    bool waitForCopy(std::int64_t before) {
        return runEvents(kPatience, [&] { return board->changeCount() > before; });
    }

    std::string display;
    QtImageProbe images;
    std::unique_ptr<QtSystemClipboard> board;
    std::unique_ptr<ClipboardReader> reader;
    TempFolder folder;
};

TEST_F(ClipboardXvfbTest, RecordsATextAndAPngCopiedByAnotherProgram) {
    std::int64_t before = board->changeCount();
    xclipCopy({}, "copied by xclip");
    ASSERT_TRUE(waitForCopy(before));
    const auto text = reader->read(1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, ClipItem::Kind::Text);
    EXPECT_EQ(text->text, "copied by xclip");

    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const auto file = folder.path() / "picture.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    before = board->changeCount();
    xclipCopy({"-t", "image/png", "-i", QString::fromStdString(file.string())});
    ASSERT_TRUE(waitForCopy(before));
    const auto image = reader->read(2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->kind, ClipItem::Kind::Image);
    EXPECT_EQ(image->imageType, "image/png");
    EXPECT_EQ(image->imageSize, (ImageDimensions{300, 200}));
    ASSERT_TRUE(image->thumbnail);
    const QImage thumbnail = QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(image->thumbnail->data()), image->thumbnail->size()), "PNG");
    EXPECT_EQ(thumbnail.size(), QSize(128, 85));
}

TEST_F(ClipboardXvfbTest, AConcealedCopyCarriesBothMarkersAndThePlainOneNeither) {
    QtPasteboard pasteboard;
    struct Case {
        const char* name;
        bool concealed;
    };
    for (const Case c : {Case{"concealed", true}, Case{"plain", false}, Case{"concealed again", true}}) {
        SCOPED_TRACE(c.name);
        if (c.concealed)
            pasteboard.setConcealedText("hunter2");
        else
            pasteboard.setPlainText("hunter2");
        runEvents(0.2);
        const QByteArray targets = xclipPaste("TARGETS");
        EXPECT_EQ(targets.contains("org.nspasteboard.ConcealedType"), c.concealed) << targets.toStdString();
        EXPECT_EQ(targets.contains("x-kde-passwordManagerHint"), c.concealed) << targets.toStdString();
        if (c.concealed) {
            EXPECT_EQ(xclipPaste("x-kde-passwordManagerHint"), QByteArray("secret"));
        }
        EXPECT_EQ(xclipPaste("UTF8_STRING"), QByteArray("hunter2"));
        EXPECT_EQ(reader->read(1).has_value(), !c.concealed) << "the history skips a concealed copy";
    }
}

TEST_F(ClipboardXvfbTest, AnSvgAndAnImageFileAreOfferedAsSuch) {
    QtPasteboard pasteboard;
    pasteboard.setSVG("<svg xmlns='http://www.w3.org/2000/svg'/>");
    runEvents(0.2);
    EXPECT_EQ(xclipPaste("image/svg+xml"), QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>"));

    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const auto file = folder.path() / "red.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    pasteboard.setImageFile(file.string());
    runEvents(0.2);
    EXPECT_TRUE(xclipPaste("text/uri-list").contains("red.png"));
    EXPECT_EQ(QImage::fromData(xclipPaste("image/png"), "PNG").size(), QSize(20, 10));
}

TEST_F(ClipboardXvfbTest, APickIsWrittenBackWithoutCountingAsACopyAndPastesThroughXTest) {
    Clip clip;
    clip.kind = ClipItem::Kind::Text;
    clip.text = "picked again";
    clip.forms["text/html"] = {'<', 'i', '>', 'p', '<', '/', 'i', '>'};
    const std::int64_t before = board->changeCount();
    reader->write(clip);
    runEvents(0.2);
    EXPECT_EQ(board->changeCount(), before);
    EXPECT_EQ(xclipPaste("UTF8_STRING"), QByteArray("picked again"));
    EXPECT_EQ(xclipPaste("text/html"), QByteArray("<i>p</i>"));

    QLineEdit field;
    field.resize(300, 40);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(runEvents(kPatience, [&] { return field.isActiveWindow() && field.hasFocus(); }));

    auto connection = XcbConnection::open(display);
    ASSERT_TRUE(connection.ok());
    XTestPasteKeys keys(std::move(connection).value());
    ASSERT_TRUE(keys.isTrusted());
    keys.post();
    EXPECT_TRUE(runEvents(kPatience, [&] { return field.text() == "picked again"; })) << field.text().toStdString();
}

}  // namespace clipboard_xvfb_test
}  // namespace nimbril::testing
