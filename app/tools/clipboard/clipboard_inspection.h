#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/model/clipboard_kind.h"

namespace nimbril {

// What a copied text is: its kind, whether it must stay hidden, and its size.
struct ClipboardInspection {
    std::optional<ClipboardKind> detectedKind;
    bool looksPrivate = false;
    std::size_t byteCount = 0;  // of the text as given, before trimming

    // A token is always hidden; any other text when it looks like a secret.
    static ClipboardInspection inspect(std::string_view text);

    friend bool operator==(const ClipboardInspection&, const ClipboardInspection&) = default;
};

}  // namespace nimbril
