#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The kinds of copied text a tool can open; the JSON form of each is its name.
enum class ClipboardKind { Json, Jwt, Url, Base64, Timestamp, Color, Uuid, Curl };

inline constexpr std::array<ClipboardKind, 8> kAllClipboardKinds = {
    ClipboardKind::Json,      ClipboardKind::Jwt,   ClipboardKind::Url,  ClipboardKind::Base64,
    ClipboardKind::Timestamp, ClipboardKind::Color, ClipboardKind::Uuid, ClipboardKind::Curl};

std::string_view rawValue(ClipboardKind kind);
// The kind whose name equals `name` exactly.
std::optional<ClipboardKind> clipboardKindFromName(std::string_view name);

}  // namespace nimbril
