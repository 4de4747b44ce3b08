#pragma once

#include <cstddef>

#include "app/platform/pasteboard/paste_text_reader.h"

namespace nimbril {

// Reads as Qt does, at once: where the display gives no reader that leaves the main thread alone
// (a Wayland session, an X server without XFixes), Qt's own clipboard is all a paste has. A text
// of more than `limit` bytes of UTF-8 is not handed on.
class QtPasteTextReader final : public PasteTextReader {
public:
    explicit QtPasteTextReader(std::size_t limit) : m_limit(limit) {}
    void read(bool selection, std::function<void(SelectionBytes)> answer) override;
    void readPasted(bool selection, std::function<void(PastedText)> answer) override;

private:
    std::size_t m_limit;
};

}  // namespace nimbril
