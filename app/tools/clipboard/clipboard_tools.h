#pragma once

#include <string>

#include "app/model/clipboard_kind.h"

// The built-in tool that opens each kind of copied text, and its button's title.
namespace nimbril::ClipboardTools {

// "tool.json", "tool.http" (for addresses and curl commands)…
std::string toolID(ClipboardKind kind);
// "Format JSON", "Open in HTTP"…
std::string title(ClipboardKind kind);

}  // namespace nimbril::ClipboardTools
