#pragma once

#include <QMetaObject>

#include "app/platform/pasteboard/system_clipboard.h"

namespace nimbril {

// The desktop's clipboard through QClipboard (its Clipboard mode, not the selection); needs a
// QGuiApplication. On X11 Qt hears of every copy; on Wayland a window without focus hears of
// none, so the count stays where it is there.
class QtSystemClipboard final : public SystemClipboard {
public:
    QtSystemClipboard();
    ~QtSystemClipboard() override;
    QtSystemClipboard(const QtSystemClipboard&) = delete;
    QtSystemClipboard& operator=(const QtSystemClipboard&) = delete;

    std::int64_t changeCount() const override { return m_count; }
    std::vector<std::string> types() const override;
    std::vector<std::string> fileUrls() const override;
    std::optional<std::string> plainText() const override;
    std::optional<std::vector<std::uint8_t>> data(std::string_view type, std::size_t limit) const override;
    void write(const ClipboardContent& content) override;

private:
    std::int64_t m_count = 0;
    QMetaObject::Connection m_changes;
};

}  // namespace nimbril
