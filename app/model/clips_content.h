#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/clipboard_kind.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// One copy of the clipboard history.
struct ClipItem {
    enum class Kind { Text, Link, Image, Files };

    std::string id;
    Kind kind = Kind::Text;
    std::string preview;
    std::optional<std::string> app;
    double copiedAt = 0;
    std::optional<std::vector<uint8_t>> thumbnail;  // JSON: standard Base64
    std::optional<std::string> file;
    std::optional<ClipboardKind> tool;
    std::optional<bool> isPrivate;
    // Searched in place of the preview; the producer gives it in lower case.
    std::optional<std::string> search;

    friend bool operator==(const ClipItem& a, const ClipItem& b);
};

std::string_view rawValue(ClipItem::Kind kind);
std::optional<ClipItem::Kind> clipKindFromName(std::string_view name);

// The clips layout (built-in only): the recent clipboard copies.
struct ClipsContent {
    std::vector<ClipItem> clips;
    std::optional<bool> pastes;

    // The clips holding every word of the query (lower-cased), in order; all of them for a blank query.
    std::vector<ClipItem> matching(std::string_view query) const;

    friend bool operator==(const ClipsContent& a, const ClipsContent& b);
};

ClipItem readClipItem(JsonReader& reader, const nlohmann::json& value);
void writeClipItem(JsonWriter& writer, const ClipItem& clip);
ClipsContent readClipsContent(JsonReader& reader, const nlohmann::json& value);
void writeClipsContent(JsonWriter& writer, const ClipsContent& content);

}  // namespace nimbril
