#pragma once

#include "app/platform/pasteboard/pasteboard.h"

namespace nimbril {

class PasteTextReader;

// The system clipboard through QClipboard; needs a QGuiApplication. Another program's text is
// read through `reader`, which does not wait on the main thread where the display allows.
class QtPasteboard final : public Pasteboard {
public:
    explicit QtPasteboard(PasteTextReader& reader) : m_reader(reader) {}
    std::optional<std::string> plainText() const override;
    void readPlainText(std::function<void(std::optional<std::string>)> answer) const override;
    void setPlainText(const std::string& text) override;
    void setConcealedText(const std::string& text) override;
    void setImageFile(const std::string& path) override;
    void setSVG(const std::string& bytes) override;

private:
    PasteTextReader& m_reader;
};

}  // namespace nimbril
