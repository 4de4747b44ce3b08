#pragma once

#include <functional>
#include <optional>
#include <string>

namespace nimbril {

// The desktop's clipboard as tools and copy buttons use it.
class Pasteboard {
public:
    // The markers that tell clipboard histories to skip a copy: an empty form of the first, and
    // the second holding "secret".
    static constexpr const char* kConcealedType = "org.nspasteboard.ConcealedType";
    static constexpr const char* kPasswordHintType = "x-kde-passwordManagerHint";

    virtual ~Pasteboard() = default;
    // False for a run without the desktop's clipboard, where copying cannot be offered.
    virtual bool isAvailable() const { return true; }
    // None when the clipboard holds no text. Where another program holds it, this waits for that
    // program: the main thread reads through readPlainText.
    virtual std::optional<std::string> plainText() const = 0;
    // The same, handed to `answer` on the main thread: at once, or once another program gave it.
    virtual void readPlainText(std::function<void(std::optional<std::string>)> answer) const { answer(plainText()); }
    // Each of these replaces whatever the clipboard held.
    virtual void setPlainText(const std::string& text) = 0;
    // Text that clipboard histories are asked not to keep (a password, a secret).
    virtual void setConcealedText(const std::string& text) = 0;
    // The picture of an image file, with the file itself.
    virtual void setImageFile(const std::string& path) = 0;
    // An SVG document's bytes, as SVG.
    virtual void setSVG(const std::string& bytes) = 0;
};

// A clipboard of its own, for tests.
class MemoryPasteboard final : public Pasteboard {
public:
    enum class Kind { plain, concealed, imageFile, svg };

    std::optional<std::string> text;
    Kind kind = Kind::plain;
    int writes = 0;

    std::optional<std::string> plainText() const override {
        if (kind == Kind::plain || kind == Kind::concealed) return text;
        return std::nullopt;
    }
    void setPlainText(const std::string& value) override { put(Kind::plain, value); }
    void setConcealedText(const std::string& value) override { put(Kind::concealed, value); }
    void setImageFile(const std::string& path) override { put(Kind::imageFile, path); }
    void setSVG(const std::string& bytes) override { put(Kind::svg, bytes); }

private:
    void put(Kind written, const std::string& value) {
        kind = written;
        text = value;
        ++writes;
    }
};

}  // namespace nimbril
