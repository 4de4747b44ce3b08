#pragma once

#include "app/platform/pasteboard/pasteboard.h"

namespace nimbril {

// A run without the desktop's clipboard: not available, holding nothing, keeping nothing written.
class NoPasteboard final : public Pasteboard {
public:
    bool isAvailable() const override { return false; }
    std::optional<std::string> plainText() const override { return std::nullopt; }
    void setPlainText(const std::string&) override {}
    void setConcealedText(const std::string&) override {}
    void setImageFile(const std::string&) override {}
    void setSVG(const std::string&) override {}
};

}  // namespace nimbril
