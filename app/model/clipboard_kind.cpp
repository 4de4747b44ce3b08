#include "app/model/clipboard_kind.h"

#include "app/base/enum_names.h"

namespace nimbril {

namespace {
constexpr std::array<std::string_view, 8> kNames = {"json",      "jwt",   "url",  "base64",
                                                    "timestamp", "color", "uuid", "curl"};
}  // namespace

std::string_view rawValue(ClipboardKind kind) { return enumName(kNames, kind); }

std::optional<ClipboardKind> clipboardKindFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<ClipboardKind>(i);
    return std::nullopt;
}

}  // namespace nimbril
