#include "app/sources/builtins/clipboard/clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/base/ascii.h"
#include "app/base/file_url.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"
#include "app/tools/clipboard/clipboard_inspection.h"

namespace nimbril {
namespace {

constexpr std::size_t kPreviewLength = 200;
constexpr std::size_t kPreviewLooksAt = 400;
constexpr std::size_t kSearchLooksAt = 5'000;

std::string lastComponent(const std::string& url) {
    const auto path = localPathOf(url);
    if (!path) return url;
    return path->filename().string();
}

std::string whole(double value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::llround(std::clamp(value, -1e15, 1e15))));
}

// The words of a text joined by single spaces.
std::string collapsed(std::string_view text) {
    std::string out;
    bool pendingSpace = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        if (c != kInvalidCodePoint && isWhiteSpace(c)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out.push_back(' ');
        pendingSpace = false;
        out.append(text.substr(start, pos - start));
    }
    return out;
}

std::string linkPreview(std::string_view text) {
    std::string_view link = trimmedWhiteSpace(text);
    for (const std::string_view prefix : {"https://", "http://", "www."})
        if (asciiLowercased(link.substr(0, prefix.size())) == prefix) link.remove_prefix(prefix.size());
    if (link.ends_with('/')) link.remove_suffix(1);
    return prefixCharacters(std::string(link), kPreviewLength);
}

}  // namespace

std::string clipboardKindWord(ClipboardKind kind) {
    switch (kind) {
        case ClipboardKind::Json:
            return "JSON";
        case ClipboardKind::Jwt:
            return "JWT";
        case ClipboardKind::Url:
            return "link";
        case ClipboardKind::Base64:
            return "Base64";
        case ClipboardKind::Timestamp:
            return "timestamp";
        case ClipboardKind::Color:
            return "color";
        case ClipboardKind::Uuid:
            return "UUID";
        case ClipboardKind::Curl:
            return "cURL command";
    }
    return {};
}

bool Clip::isSameCopy(const Clip& other) const {
    return kind == other.kind && text == other.text && files == other.files && imageData == other.imageData;
}

void Clip::inspect(double now) {
    if ((kind != ClipItem::Kind::Text && kind != ClipItem::Kind::Link) || !text) return;
    // Empty zone and locale: the current ones, which follow the desktop's while the application runs.
    const ClipboardInspection inspection = ClipboardInspection::inspect(*text, now, {}, {});
    tool = inspection.detectedKind;
    isPrivate = inspection.looksPrivate;
}

std::string Clip::preview() const {
    if (isPrivate) {
        if (!tool) return "Hidden · looks like a key or password";
        std::string word = clipboardKindWord(*tool);
        word[0] = asciiUpper(word[0]);
        return word + " · hidden";
    }
    switch (kind) {
        case ClipItem::Kind::Files:
            if (files.empty()) return "Files";
            if (files.size() == 1) return lastComponent(files.front());
            return lastComponent(files.front()) + " and " + std::to_string(files.size() - 1) + " more";
        case ClipItem::Kind::Image:
            if (!imageSize) return "Image";
            return "Image · " + whole(imageSize->width) + " × " + whole(imageSize->height);
        case ClipItem::Kind::Link:
            return linkPreview(text.value_or(""));
        case ClipItem::Kind::Text:
            return prefixCharacters(collapsed(prefixCharacters(text.value_or(""), kPreviewLooksAt)), kPreviewLength);
    }
    return {};
}

std::string Clip::search() const {
    std::vector<std::string> pieces{app.value_or(""), tool ? clipboardKindWord(*tool) : ""};
    switch (kind) {
        case ClipItem::Kind::Text:
        case ClipItem::Kind::Link:
            if (!isPrivate) pieces.push_back(prefixCharacters(text.value_or(""), kSearchLooksAt));
            break;
        case ClipItem::Kind::Image:
            pieces.emplace_back("image picture");
            break;
        case ClipItem::Kind::Files:
            for (const auto& file : files) pieces.push_back(lastComponent(file));
            break;
    }
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined.push_back(' ');
        joined += pieces[i];
    }
    return lowercased(joined);
}

}  // namespace nimbril
