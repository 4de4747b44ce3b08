#include "app/platform/x11/xtest_paste_keys.h"

#include <xcb/xtest.h>

#include "app/platform/x11/xcb_connection.h"

namespace nimbril {
namespace {

constexpr std::uint32_t kControlLeft = 0xffe3;
constexpr std::uint32_t kLetterV = 0x0076;

}  // namespace

XTestPasteKeys::XTestPasteKeys(std::unique_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {
    xcb_connection_t* c = m_connection->get();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_test_id);
    m_hasXTest = extension && extension->present && !m_connection->hasError();
}

XTestPasteKeys::~XTestPasteKeys() = default;

void XTestPasteKeys::post() {
    if (!m_hasXTest || m_connection->hasError()) return;
    const std::uint8_t control = m_connection->keycodeOf(kControlLeft);
    const std::uint8_t v = m_connection->keycodeOf(kLetterV);
    if (control == 0 || v == 0) return;
    xcb_connection_t* c = m_connection->get();
    const auto press = [&](std::uint8_t type, std::uint8_t key) {
        xcb_test_fake_input(c, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    };
    press(XCB_KEY_PRESS, control);
    press(XCB_KEY_PRESS, v);
    press(XCB_KEY_RELEASE, v);
    press(XCB_KEY_RELEASE, control);
    xcb_flush(c);
}

}  // namespace nimbril
