#include "tests/app/notch_desktop_fixture.h"

#include "tests/support/qt_event_loop.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdio>

// On X11 Qt finds fonts through fontconfig, whose caches are never freed before the program ends;
// Qt Multimedia's PulseAudio device list, opened by the mirror's first camera query, neither. The
// image tool's codec tries a tiny HEIC once to learn that it can write one; x265 beneath it keeps a
// few buffers of every encoder until the program ends. GLib's own start-up (run by the loader as the
// camera libraries come in) keeps a buffer for the whole run, which the leak check sometimes counts;
// GLib has no frame pointers, so the check sees only GLib's own allocator in that stack.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpulse.so\nleak:libx265.so\nleak:_dl_init\nleak:libglib-2.0.so\n";
}

namespace nimbril::testing {
namespace {
constexpr double kPatience = 20.0;
}  // namespace

void NotchDesktopTest::SetUp() {
    display = startServer();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    client = std::make_unique<X11TestClient>(display);
    ASSERT_TRUE(client->connected());
    desktop = X11NotchDesktop::open(pasteText);
    ASSERT_TRUE(desktop) << "the notch's desktop did not open on the test's server";
}

void NotchDesktopTest::TearDown() {
    root.reset();
    faces.reset();
    desktop.reset();
    runEvents(0.1);
}

bool NotchDesktopTest::startRoot(LaunchOptions options) {
    AppRoot::Platform made = platform();
    made.desktop = faces ? faces.get() : &desktop->desktop();
    if (hotKeys) made.hotKeys = *hotKeys;
    adjust(made);
    root = std::make_unique<AppRoot>(std::move(made));
    root->start(options);
    if (!root->notches()) return false;
    const std::size_t screens = desktop->desktop().screens.screens().size();
    return eventually([&] {
        if (sites().installed().size() != screens) return false;
        for (auto* site : sites().installed())
            if (!site->panel().isExposed()) return false;
        return true;
    });
}

void NotchDesktopTest::useDesktop(const DesktopFaces& parts) {
    NotchDesktop& d = desktop->desktop();
    faces = std::make_unique<NotchDesktop>(
        NotchDesktop{.screens = parts.screens ? *parts.screens : d.screens,
                     .pointer = d.pointer,
                     .drags = parts.drags ? *parts.drags : d.drags,
                     .dragProxies = parts.dragProxies ? *parts.dragProxies : d.dragProxies,
                     .workspace = d.workspace,
                     .focus = d.focus,
                     .fullscreen = d.fullscreen,
                     .hints = parts.hints ? *parts.hints : d.hints,
                     .engine = d.engine,
                     .menu = parts.menu ? *parts.menu : d.menu,
                     .pasteboard = d.pasteboard,
                     .pasteText = d.pasteText,
                     .files = parts.files ? *parts.files : d.files,
                     .modifiers = d.modifiers,
                     .ratio = d.ratio});
}

bool NotchDesktopTest::eventually(const std::function<bool()>& condition) { return runEvents(kPatience, condition); }

void NotchDesktopTest::advance(double seconds) {
    runEvents(0.05);
    scheduler.advance(seconds);
    runEvents(0.05);
}

std::string NotchDesktopTest::windowTree() {
    const std::string command = "DISPLAY=" + display + " xwininfo -root -children";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
        ::pclose(pipe);
    }
    return output;
}

void NotchDesktopTest::snapshot(const std::string& name, const PixelRect& area) {
    const QString folder = qEnvironmentVariable("NIMBRIL_VIEW_SNAPSHOTS");
    if (folder.isEmpty()) return;
    const auto shown = client->pixels(area);
    if (shown.empty()) return;
    QImage image(area.width, area.height, QImage::Format_RGB32);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            image.setPixel(x, y, 0xFF000000u | shown[static_cast<std::size_t>(y * area.width + x)]);
    image.save(folder + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png"));
}

}  // namespace nimbril::testing
