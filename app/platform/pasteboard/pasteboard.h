#pragma once

#include <optional>
#include <string>

namespace nimbril {

// The desktop's clipboard, as plain text.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // None when the clipboard holds no text.
    virtual std::optional<std::string> plainText() const = 0;
    // Replaces whatever the clipboard held.
    virtual void setPlainText(const std::string& text) = 0;
};

// A clipboard of its own, for tests.
class MemoryPasteboard final : public Pasteboard {
public:
    std::optional<std::string> text;
    int writes = 0;

    std::optional<std::string> plainText() const override { return text; }
    void setPlainText(const std::string& value) override {
        text = value;
        ++writes;
    }
};

}  // namespace nimbril
