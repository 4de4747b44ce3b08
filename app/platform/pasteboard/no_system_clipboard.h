#pragma once

#include "app/platform/pasteboard/system_clipboard.h"

namespace nimbril {

// A run without a clipboard it can reach: always empty, never changed, and what is written goes
// nowhere.
class NoSystemClipboard final : public SystemClipboard {
public:
    std::int64_t changeCount() const override { return 0; }
    std::vector<std::string> types() const override { return {}; }
    std::vector<std::string> fileUrls() const override { return {}; }
    std::optional<std::string> plainText() const override { return std::nullopt; }
    std::optional<std::vector<std::uint8_t>> data(std::string_view, std::size_t) const override { return std::nullopt; }
    void write(const ClipboardContent&) override {}
};

}  // namespace nimbril
