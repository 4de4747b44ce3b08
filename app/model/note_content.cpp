#include "app/model/note_content.h"

#include "app/base/text_trim.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_cleaning.h"
#include "app/model/text_words.h"
#include "app/model/unicode_text.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxCharacters = 2000;

std::string_view withoutLeadingHashes(std::string_view text, std::size_t& count) {
    count = 0;
    while (count < text.size() && text[count] == '#') ++count;
    return text.substr(count);
}
}  // namespace

std::vector<std::string> NoteContent::lines() const {
    std::vector<std::string> out;
    for (std::string_view piece : splitLines(text)) {
        const std::string_view line = trimmedHorizontalSpace(piece);
        if (!line.empty()) out.emplace_back(line);
    }
    return out;
}

std::optional<std::string> NoteContent::firstLine() const {
    const auto all = lines();
    if (all.empty()) return std::nullopt;
    std::size_t marks = 0;
    const std::string_view heading = trimmedHorizontalSpace(withoutLeadingHashes(all.front(), marks));
    if (!heading.empty()) return std::string(heading);
    return all.front();
}

std::string NoteContent::copied(std::string_view line) {
    std::string_view text = trimmedHorizontalSpace(line);
    for (std::string_view mark : {std::string_view("- "), std::string_view("* "), std::string_view("\u2022 ")})
        if (text.substr(0, mark.size()) == mark) text.remove_prefix(mark.size());
    std::size_t marks = 0;
    const std::string_view rest = withoutLeadingHashes(text, marks);
    if (marks > 0 && !rest.empty() && rest.front() == ' ') {
        const std::string_view heading = trimmedHorizontalSpace(rest);
        if (!heading.empty()) text = heading;
    }
    return std::string(trimmedHorizontalSpace(text));
}

std::string NoteContent::puttingOnTop(std::string_view line, std::string_view text) {
    const std::string_view trimmed = trimmedWhiteSpace(line);
    if (trimmed.empty()) return std::string(text);
    if (text.empty()) return std::string(trimmed);
    std::string out;
    out.reserve(trimmed.size() + 1 + text.size());
    out.append(trimmed).append("\n").append(text);
    return out;
}

bool operator==(const NoteContent& a, const NoteContent& b) {
    return equalField(a.text, b.text) && a.editable == b.editable && equalField(a.placeholder, b.placeholder);
}

NoteContent readNoteContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    NoteContent c;
    c.text = prefixCharacters(r.requiredText(json, "text"), kMaxCharacters);
    c.editable = r.optionalBool(json, "editable");
    if (auto placeholder = r.optionalText(json, "placeholder")) c.placeholder = singleLine(std::move(*placeholder));
    return c;
}

void writeNoteContent(JsonWriter& w, const NoteContent& c) {
    w.beginObject();
    if (c.editable) w.key("editable").boolean(*c.editable);
    if (c.placeholder) w.key("placeholder").text(*c.placeholder);
    w.key("text").text(c.text);
    w.endObject();
}

}  // namespace nimbril
