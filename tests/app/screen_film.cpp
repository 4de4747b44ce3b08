#include "tests/app/screen_film.h"

#include "app/platform/x11/xcb_connection.h"
#include "tests/support/qt_event_loop.h"

#include <QString>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace nimbril::testing {

ScreenFilm::~ScreenFilm() {
    if (m_camera.joinable()) m_camera.join();
}

bool ScreenFilm::start(const std::string& display, const PixelRect& area, double seconds) {
    m_camera = std::thread([this, display, area, seconds] {
        auto opened = XcbConnection::open(display);
        if (!opened.ok()) {
            m_failed = true;
            m_done = true;
            return;
        }
        XcbConnection& server = *opened.value();
        xcb_connection_t* c = server.get();
        const auto tick = std::chrono::microseconds(16667);
        const auto count = static_cast<std::size_t>(seconds * 60);
        auto next = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            std::this_thread::sleep_until(next);
            next += tick;
            xcb_get_image_reply_t* image = xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, server.root(), static_cast<std::int16_t>(area.x),
                              static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                              static_cast<std::uint16_t>(area.height), 0xFFFFFFFFu),
                nullptr);
            const auto bytes = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4;
            if (!image || static_cast<std::size_t>(xcb_get_image_data_length(image)) < bytes) {
                std::free(image);
                m_failed = true;
                break;
            }
            // 24-bit depth comes as four bytes a pixel, blue first: a plain RGB32 picture.
            QImage frame(area.width, area.height, QImage::Format_RGB32);
            const std::uint8_t* data = xcb_get_image_data(image);
            for (int y = 0; y < area.height; ++y)
                std::memcpy(frame.scanLine(y), data + static_cast<std::size_t>(y) * area.width * 4,
                            static_cast<std::size_t>(area.width) * 4);
            std::free(image);
            m_frames.push_back(std::move(frame));
            m_started = true;
        }
        m_done = true;
    });
    runEvents(5, [&] { return m_started.load() || m_done.load(); });
    return m_started && !m_failed;
}

std::vector<QImage> ScreenFilm::frames() {
    runEvents(30, [&] { return m_done.load(); });
    if (m_camera.joinable()) m_camera.join();
    if (m_failed) return {};
    return std::move(m_frames);
}

void keepFrames(const std::vector<QImage>& frames, const std::string& name) {
    const char* folder = std::getenv("NIMBRIL_VIEW_SNAPSHOTS");
    if (!folder || !*folder) return;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        frames[i].save(QString::fromStdString(std::string(folder) + "/" + name + "-") + number +
                       QStringLiteral(".png"));
    }
}

}  // namespace nimbril::testing
