#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// The note layout: a short free text of several lines, writable when the producer allows it.
struct NoteContent {
    std::string text;
    std::optional<bool> editable;
    std::optional<std::string> placeholder;

    // The non-empty lines, trimmed.
    std::vector<std::string> lines() const;
    // The heading or first line, without "#" marks, for chips and collapsed rows.
    std::optional<std::string> firstLine() const;

    // What copying one line of a note puts on the clipboard: no indent, list mark or heading mark.
    static std::string copied(std::string_view line);
    // `text` with `line` added above it, as quick add does.
    static std::string puttingOnTop(std::string_view line, std::string_view text);

    friend bool operator==(const NoteContent& a, const NoteContent& b);
};

NoteContent readNoteContent(JsonReader& reader, const nlohmann::json& value);
void writeNoteContent(JsonWriter& writer, const NoteContent& content);

}  // namespace nimbril
