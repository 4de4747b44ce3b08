#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// One form of what is on the clipboard: a MIME type and its bytes.
struct ClipboardForm {
    std::string type;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const ClipboardForm&, const ClipboardForm&) = default;
};

// What one write puts on the clipboard: file addresses, or a text with its rich forms, or forms
// alone (an image).
struct ClipboardContent {
    std::vector<std::string> fileUrls;
    std::optional<std::string> text;
    std::vector<ClipboardForm> forms;
    friend bool operator==(const ClipboardContent&, const ClipboardContent&) = default;
};

// Whether the system lets this application read the clipboard. Linux always does; the other
// answers exist for systems that ask the person first.
enum class PasteAccess { allowed, asks, denied };

// What the system can tell of the clipboard without reading it.
enum class ClipboardPattern { webAddress, number };

// The desktop's clipboard with all its forms, as the clipboard history reads and writes it.
// Main thread only.
class SystemClipboard {
public:
    virtual ~SystemClipboard() = default;

    // Goes up with each copy another program makes; our own writes leave it as it is, so a
    // clip written back is never taken for a new copy.
    virtual std::int64_t changeCount() const = 0;
    // The MIME types on the clipboard.
    virtual std::vector<std::string> types() const = 0;
    // The file addresses ("file://…") among the clipboard's URLs, in their order.
    virtual std::vector<std::string> fileUrls() const = 0;
    // The plain text, UTF-8; none when there is none.
    virtual std::optional<std::string> plainText() const = 0;
    // The bytes under a type; none when the type is absent or its bytes are longer than `limit`.
    virtual std::optional<std::vector<std::uint8_t>> data(std::string_view type, std::size_t limit) const = 0;
    // Replaces whatever the clipboard held.
    virtual void write(const ClipboardContent& content) = 0;

    virtual PasteAccess access() const { return PasteAccess::allowed; }
    // The pattern the system sees in the clipboard without reading it; Linux sees none.
    virtual std::optional<ClipboardPattern> pattern() const { return std::nullopt; }
};

// The MIME types the clipboard history knows.
namespace ClipboardTypes {
inline constexpr std::string_view kPlainText = "text/plain";
inline constexpr std::string_view kUriList = "text/uri-list";
inline constexpr std::string_view kPng = "image/png";
inline constexpr std::string_view kTiff = "image/tiff";
inline constexpr std::string_view kRtf = "application/rtf";
inline constexpr std::string_view kHtml = "text/html";
inline constexpr std::string_view kMozUrl = "text/x-moz-url";
}  // namespace ClipboardTypes

}  // namespace nimbril
