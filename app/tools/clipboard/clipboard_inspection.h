#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/clipboard_kind.h"

namespace nimbril {

// What a copied text is: its kind, whether it must stay hidden, a one-line reading and its size.
struct ClipboardInspection {
    std::optional<ClipboardKind> detectedKind;
    bool looksPrivate = false;
    // "Object · 3 keys", "localhost", "POST api.example.com"…; none for a hidden text and for
    // kinds (Base64) or texts that give no reading.
    std::optional<std::string> readout;
    std::size_t byteCount = 0;  // of the text as given, before trimming

    // A token is always hidden; any other text when it looks like a secret. A time is read
    // against `now` (seconds since 1970) and shown in `timeZone` (an IANA id) and `locale` (an
    // ICU id); empty means the current one. Pure; any thread.
    static ClipboardInspection inspect(std::string_view text, double now, std::string_view timeZone,
                                       std::string_view locale);

    friend bool operator==(const ClipboardInspection&, const ClipboardInspection&) = default;
};

}  // namespace nimbril
