// The clipboard history's desktop side on an X server of the test's own: copies made by xclip,
// read by the real reader; a clip written back and read by xclip; Ctrl+V typed through XTEST.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/platform/pasteboard/qt_image_probe.h"
#include "app/platform/pasteboard/qt_paste_text_reader.h"
#include "app/platform/pasteboard/qt_pasteboard.h"
#include "app/platform/pasteboard/qt_system_clipboard.h"
#include "app/platform/scheduling/qt_background_work.h"
#include "app/platform/x11/x11_frontmost_app.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xtest_paste_keys.h"
#include "app/sources/builtins/clipboard/clipboard_reader.h"
#include "tests/support/event_loop_stalls.h"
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
    QtPasteTextReader reads(1 << 20);
    QtPasteboard pasteboard(reads);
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
    QtPasteTextReader reads(1 << 20);
    QtPasteboard pasteboard(reads);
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

// Opens a FIFO for writing whenever something has it open for reading, so a read that opened it
// goes on, and says whether that ever happened.
class FifoWatch {
public:
    explicit FifoWatch(std::filesystem::path fifo)
        : m_fifo(std::move(fifo)), m_thread([this] {
              while (!m_stop) {
                  const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      m_opened = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~FifoWatch() {
        m_stop = true;
        m_thread.join();
    }
    bool openedByAReader() const { return m_opened; }

private:
    std::filesystem::path m_fifo;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// A window of the class, made the active one as a window manager would.
void activate(XcbConnection& x, const std::string& windowClass) {
    const xcb_window_t window = xcb_generate_id(x.get());
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, window, x.root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string wmClass = "instance" + std::string(1, '\0') + windowClass + std::string(1, '\0');
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(wmClass.size()), wmClass.data());
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                        &window);
    // A round trip: the server has done all of the above.
    std::free(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

// The app of a read clip: named with it, or heard after.
struct AppOfCopy {
    std::optional<Clip> clip;
    std::optional<std::optional<std::string>> heard;

    bool named() const { return (clip && clip->app) || heard; }
    std::optional<std::string> app() const { return clip && clip->app ? clip->app : heard.value_or(std::nullopt); }
};

// The app a copy came from is named by the desktop entry of the active window's class, read as
// a file from outside: a FIFO, a folder or a 200 MB file named by the class is never opened or
// read and names no app, and an entry found by its StartupWMClass passes them over.
TEST_F(ClipboardXvfbTest, TheAppOfACopyIsNamedFromItsDesktopEntryReadAsAnOutsideFile) {
    const std::filesystem::path applications = folder.path() / "data" / "applications";
    folder.write("data/applications/Good-App.desktop", "[Desktop Entry]\nType=Application\nName=Good Application\n");
    folder.write("data/applications/org.example.Scanned.desktop",
                 "[Desktop Entry]\nName=Scanned Application\nStartupWMClass=Scanned-Class\n");
    const std::filesystem::path fifo = applications / "Fifo-App.desktop";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(applications / "Folder-App.desktop");
    {
        std::ofstream(applications / "Big-App.desktop") << "[Desktop Entry]\nName=Big Application\n";
        std::filesystem::resize_file(applications / "Big-App.desktop", 200ull * 1000 * 1000);
    }
    auto opened = XcbConnection::open(display);
    ASSERT_TRUE(opened.ok());
    QtBackgroundWork background;
    X11FrontmostApp frontmost(std::move(opened).value(), {folder.path() / "data"}, background);
    ClipboardReader naming(*board, images, &frontmost, [] { return std::string("clip"); });

    auto client = XcbConnection::open(display);
    ASSERT_TRUE(client.ok());
    XcbConnection& x = *client.value();

    struct Case {
        const char* windowClass;
        std::optional<std::string> app;
    };
    const Case cases[] = {
        {"Fifo-App", std::nullopt},
        {"Folder-App", std::nullopt},
        {"Big-App", std::nullopt},
        {"Good-App", "Good Application"},
        {"Scanned-Class", "Scanned Application"},
        {"Plain-App", "Plain-App"},  // no entry: the class itself
    };
    const FifoWatch watch(fifo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowClass);
        activate(x, c.windowClass);
        const std::int64_t before = board->changeCount();
        xclipCopy({}, QByteArray("copied from ") + c.windowClass);
        ASSERT_TRUE(waitForCopy(before));
        AppOfCopy copy;
        copy.clip = naming.read(1, [&copy](const std::string& id, std::optional<std::string> app) {
            EXPECT_EQ(id, "clip");
            copy.heard = std::move(app);
        });
        ASSERT_TRUE(copy.clip);
        // A lookup that waited on the FIFO or took the large file whole would not come back.
        EXPECT_TRUE(runEvents(kPatience, [&] { return copy.named(); }));
        EXPECT_EQ(copy.app(), c.app);
    }
    EXPECT_FALSE(watch.openedByAReader()) << "the FIFO was opened";
}

// A class without an entry of its own has every entry read to find the one that names it by its
// StartupWMClass. With many large entries that read takes a good while; the copy is read at once
// all the same, the event loop keeps turning meanwhile, and the app is named when the read is
// done. A second copy from the class is named at once.
TEST_F(ClipboardXvfbTest, ManyLargeEntriesNeverHoldTheMainThread) {
    std::string lines;
    for (int i = 0; lines.size() < 2 * 1024 * 1024; ++i) lines += "X-Filler-" + std::to_string(i) + "=some value\n";
    for (int i = 0; i < 40; ++i)
        folder.write("data/applications/org.example.Filler" + std::to_string(i) + ".desktop",
                     "[Desktop Entry]\nName=Filler " + std::to_string(i) + "\n" + lines);
    folder.write("data/applications/org.example.Wanted.desktop",
                 "[Desktop Entry]\nName=Wanted Application\n" + lines + "StartupWMClass=Wanted-Class\n");
    auto opened = XcbConnection::open(display);
    ASSERT_TRUE(opened.ok());
    QtBackgroundWork background;
    X11FrontmostApp frontmost(std::move(opened).value(), {folder.path() / "data"}, background);
    ClipboardReader naming(*board, images, &frontmost, [] { return std::string("clip"); });
    auto client = XcbConnection::open(display);
    ASSERT_TRUE(client.ok());
    activate(*client.value(), "Wanted-Class");

    for (const char* copy : {"first copy", "second copy"}) {
        SCOPED_TRACE(copy);
        const std::int64_t before = board->changeCount();
        xclipCopy({}, copy);
        ASSERT_TRUE(waitForCopy(before));
        const testing::EventLoopStalls stalls;
        AppOfCopy read;
        read.clip = naming.read(
            1, [&read](const std::string&, std::optional<std::string> app) { read.heard = std::move(app); });
        ASSERT_TRUE(read.clip);
        EXPECT_EQ(read.clip->text, copy);
        EXPECT_TRUE(runEvents(kPatience, [&] { return read.named(); }));
        EXPECT_EQ(read.app(), "Wanted Application");
        EXPECT_LT(stalls.longestMilliseconds(), 150);
        if (std::string_view(copy) == "second copy") {
            EXPECT_EQ(read.clip->app, "Wanted Application") << "a class named before is named with its clip";
        }
    }
}

}  // namespace clipboard_xvfb_test
}  // namespace nimbril::testing
