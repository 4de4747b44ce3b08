#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/model/clipboard_kind.h"
#include "app/model/clips_content.h"
#include "app/platform/pasteboard/image_probe.h"

namespace nimbril {

// One thing the person copied: a text or link with its rich forms, an image, or files.
struct Clip {
    std::string id;
    ClipItem::Kind kind = ClipItem::Kind::Text;
    std::optional<std::string> text;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> forms;  // by MIME type
    std::vector<std::string> files;                                       // file addresses, in order
    std::optional<std::vector<std::uint8_t>> imageData;
    std::optional<std::string> imageType;  // the MIME type of the image bytes
    std::optional<ImageDimensions> imageSize;
    std::optional<std::vector<std::uint8_t>> thumbnail;  // PNG
    std::optional<std::string> app;                      // the application in front when it was read
    double copiedAt = 0;                                 // seconds since 1970
    std::optional<ClipboardKind> tool;
    bool isPrivate = false;

    // Same kind, text, files and image bytes; ids, forms, times and tools do not count.
    bool isSameCopy(const Clip& other) const;
    // Marks a text or link with the kind it is recognised as and whether it stays hidden, read at
    // `now` in the person's current time zone and locale.
    void inspect(double now);
    // The one-line label of the clip.
    std::string preview() const;
    // The lower-case text the clip is found by; a private clip's text never enters it.
    std::string search() const;

    friend bool operator==(const Clip&, const Clip&) = default;
};

// The word for a kind in previews and search texts: "JSON", "link", "cURL command"…
std::string clipboardKindWord(ClipboardKind kind);

}  // namespace nimbril
