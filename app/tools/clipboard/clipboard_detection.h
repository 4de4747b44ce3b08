#pragma once

#include <optional>
#include <string_view>

#include "app/model/clipboard_kind.h"
#include "app/tools/json/json_node.h"

// Which kind of developer data a copied text is, so the clipboard history can offer the tool
// that opens it. Pure functions of the text; any thread.
namespace nimbril::ClipboardDetection {

// The texts detection gives up on at once: more UTF-8 bytes than this.
inline constexpr std::size_t kMaxBytes = 2'097'152;

// The first kind whose test passes, in this order: curl, jwt, json, then (for a text without
// inner white space) url or uuid, color, timestamp, base64. The text is trimmed first.
std::optional<ClipboardKind> detect(std::string_view text);

// The kind with the JSON document read on the way, so that a large one is parsed only once.
struct Detection {
    std::optional<ClipboardKind> kind;
    std::optional<JSONNode> document;  // for json
};
Detection detectKeepingDocument(std::string_view text);

// The single tests, each on a trimmed text.
bool isJWT(std::string_view text);
bool isWebURL(std::string_view text);
bool isUUID(std::string_view text);
bool isColor(std::string_view text);
bool isTimestamp(std::string_view text);
bool isBase64(std::string_view text);

}  // namespace nimbril::ClipboardDetection
