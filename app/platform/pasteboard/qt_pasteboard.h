#pragma once

#include "app/platform/pasteboard/pasteboard.h"

namespace nimbril {

// The system clipboard through QClipboard; needs a QGuiApplication.
class QtPasteboard final : public Pasteboard {
public:
    std::optional<std::string> plainText() const override;
    void readPlainText(std::function<void(std::optional<std::string>)> answer) const override;
    void setPlainText(const std::string& text) override;
    void setConcealedText(const std::string& text) override;
    void setImageFile(const std::string& path) override;
    void setSVG(const std::string& bytes) override;
};

}  // namespace nimbril
