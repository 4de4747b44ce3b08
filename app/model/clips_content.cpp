#include "app/model/clips_content.h"

#include "app/base/base64.h"
#include "app/base/enum_names.h"
#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_words.h"
#include "app/model/unicode_text.h"

namespace nimbril {

namespace {
constexpr std::array<std::string_view, 4> kKindNames = {"text", "link", "image", "files"};
}  // namespace

std::string_view rawValue(ClipItem::Kind kind) { return enumName(kKindNames, kind); }

std::optional<ClipItem::Kind> clipKindFromName(std::string_view name) {
    return enumFromName<ClipItem::Kind>(kKindNames, name);
}

bool operator==(const ClipItem& a, const ClipItem& b) {
    return equalField(a.id, b.id) && a.kind == b.kind && equalField(a.preview, b.preview) && equalField(a.app, b.app) &&
           a.copiedAt == b.copiedAt && a.thumbnail == b.thumbnail && equalField(a.file, b.file) && a.tool == b.tool &&
           a.isPrivate == b.isPrivate && equalField(a.search, b.search);
}

bool operator==(const ClipsContent& a, const ClipsContent& b) {
    return equalField(a.clips, b.clips) && a.pastes == b.pastes;
}

std::vector<ClipItem> ClipsContent::matching(std::string_view query) const {
    const std::vector<std::string> words = whitespaceSeparatedWords(lowercased(query));
    if (words.empty()) return clips;
    std::vector<ClipItem> out;
    for (const auto& clip : clips) {
        const std::string searched = clip.search ? *clip.search : lowercased(clip.preview);
        bool all = true;
        for (const auto& word : words) {
            if (searched.find(word) == std::string::npos) {
                all = false;
                break;
            }
        }
        if (all) out.push_back(clip);
    }
    return out;
}

ClipItem readClipItem(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ClipItem c;
    c.id = r.requiredText(json, "id");
    c.kind = r.requiredEnum(json, "kind", clipKindFromName);
    c.preview = r.requiredText(json, "preview");
    c.copiedAt = r.requiredDate(json, "copiedAt");
    c.app = r.optionalText(json, "app");
    c.thumbnail = r.optional(json, "thumbnail", [](JsonReader& rr, const nlohmann::json& v) {
        auto bytes = base64DecodeBytes(rr.text(v));
        if (!bytes) rr.failData("Encountered Data is not valid Base64.");
        return std::move(*bytes);
    });
    c.file = r.optionalLink(json, "file");
    c.tool = r.optionalEnum(json, "tool", clipboardKindFromName);
    c.isPrivate = r.optionalBool(json, "isPrivate");
    c.search = r.optionalText(json, "search");
    return c;
}

void writeClipItem(JsonWriter& w, const ClipItem& c) {
    w.beginObject();
    if (c.app) w.key("app").text(*c.app);
    w.key("copiedAt").date(c.copiedAt);
    if (c.file) w.key("file").text(*c.file);
    w.key("id").text(c.id);
    if (c.isPrivate) w.key("isPrivate").boolean(*c.isPrivate);
    w.key("kind").text(rawValue(c.kind));
    w.key("preview").text(c.preview);
    if (c.search) w.key("search").text(*c.search);
    if (c.thumbnail) w.key("thumbnail").text(base64Encode(*c.thumbnail));
    if (c.tool) w.key("tool").text(rawValue(*c.tool));
    w.endObject();
}

ClipsContent readClipsContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ClipsContent c;
    c.clips = r.requiredList(json, "clips", readClipItem);
    c.pastes = r.optionalBool(json, "pastes");
    return c;
}

void writeClipsContent(JsonWriter& w, const ClipsContent& c) {
    w.beginObject().key("clips").beginArray();
    for (const auto& clip : c.clips) writeClipItem(w, clip);
    w.endArray();
    if (c.pastes) w.key("pastes").boolean(*c.pastes);
    w.endObject();
}

}  // namespace nimbril
