#pragma once

#include "app/layout/notch_layout.h"
#include "app/layout/notch_layout_json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nimbril {

// A setup file carries a layout to another computer: {"kind": "nimbril.setup", "version": 1,
// "layout": {...}}. Importing also takes a bare layout.json. Only the layout travels: no
// accounts, keys or tokens. The save and open panels around these belong to the layout editor.
namespace setup_file {

inline constexpr std::string_view kKind = "nimbril.setup";
inline constexpr int kVersion = 1;

// Texts of the panels and of the failed-import alert.
inline constexpr std::string_view kSuggestedFileName = "My Nimbril Setup.json";
inline constexpr std::string_view kSaveMessage = "Your layout only: no accounts, keys or tokens.";
inline constexpr std::string_view kUnreadableTitle = "That isn\u2019t a Nimbril setup";
inline constexpr std::string_view kUnreadableDetail = "Choose a file exported with Export Setup, or a layout.json.";

// The file's text: the envelope, pretty-printed with sorted keys. Fails when the layout holds text
// that cannot be written as JSON.
Result<std::string, LayoutError> encode(const NotchLayout& layout);

// The layout a file holds, with its retired keys replaced: the envelope's layout when the file is
// a complete envelope of this kind, else the whole file read as a bare layout.json (so an object
// of another kind, or without layout keys, gives an empty layout). Refused with the reason only
// when the file is not JSON or not a layout at all: not an object, or layout fields of the
// wrong types.
LayoutDecoding decode(std::string_view bytes);

// Writes the setup file atomically; an earlier file stays as it was when this fails.
Result<void, LayoutError> write(const std::filesystem::path& path, const NotchLayout& layout);

// Reads and decodes a chosen file. The error carries the reason for logs; the person is shown
// kUnreadableTitle and kUnreadableDetail.
LayoutDecoding read(const std::filesystem::path& path);

}  // namespace setup_file
}  // namespace nimbril
