#include "app/model/vesk_payload.h"

#include <mutex>

#include "app/model/calendar.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"
#include "app/platform/clock.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxFacts = 4;
constexpr std::size_t kMaxShortCharacters = 8;
constexpr std::size_t kMaxFileEntries = 40;

int personFirstWeekday() {
    static const int weekday = Calendar::current().firstWeekday();
    return weekday;
}
}  // namespace

std::string_view rawValue(VeskPayload::Relay relay) { return relay == VeskPayload::Relay::Allow ? "allow" : "deny"; }

std::optional<VeskPayload::Relay> relayFromName(std::string_view name) {
    if (name == "allow") return VeskPayload::Relay::Allow;
    if (name == "deny") return VeskPayload::Relay::Deny;
    return std::nullopt;
}

std::vector<VeskAction> VeskPayload::quickChoices() const {
    std::vector<VeskAction> out;
    for (const auto& a : actions)
        if (a.isQuick()) out.push_back(a);
    return out;
}

std::vector<VeskAction> VeskPayload::buttons() const {
    std::vector<VeskAction> out;
    for (const auto& a : actions)
        if (!a.isQuick()) out.push_back(a);
    if (!out.empty()) return out;
    if (const auto* list = content.as<ListContent>()) {
        const auto shown = list->shown();
        if (!shown.empty()) return shown.front().actions;
    }
    return out;
}

std::optional<bool> VeskPayload::switchIsOn() const {
    const auto all = buttons();
    if (all.empty() || all.front().input) return std::nullopt;
    return all.front().on;
}

int64_t VeskPayload::entryCount(std::string_view query) const {
    if (const auto* list = content.as<ListContent>())
        return list->hasUsableItems() ? static_cast<int64_t>(list->shown().size()) : 0;
    if (const auto* checklist = content.as<ChecklistContent>()) return static_cast<int64_t>(checklist->items.size());
    if (const auto* files = content.as<FilesContent>())
        return static_cast<int64_t>(std::min(files->files.size(), kMaxFileEntries));
    if (const auto* clips = content.as<ClipsContent>()) return static_cast<int64_t>(clips->matching(query).size());
    return 0;
}

bool operator==(const VeskPayload& a, const VeskPayload& b) {
    return a.v == b.v && equalField(a.id, b.id) && a.seq == b.seq && a.emittedAt == b.emittedAt &&
           a.staleAfter == b.staleAfter && a.relay == b.relay && a.state == b.state && equalField(a.title, b.title) &&
           equalField(a.subtitle, b.subtitle) && equalField(a.icon, b.icon) && a.content == b.content &&
           equalField(a.facts, b.facts) && equalField(a.actions, b.actions) && equalField(a.url, b.url) &&
           equalField(a.short_, b.short_) && a.quiet == b.quiet;
}

VeskDecoderSettings veskDecoderSettings(const Clock& clock) { return {clock.now(), personFirstWeekday()}; }

VeskPayload readVeskPayload(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    VeskPayload p;
    p.v = r.optionalInteger(json, "v").value_or(1);
    p.id = r.requiredText(json, "id");
    p.seq = r.optionalInteger(json, "seq").value_or(0);
    p.emittedAt = r.optionalDate(json, "emittedAt").value_or(r.settings().now);
    p.staleAfter = r.optionalDate(json, "staleAfter");
    p.relay = r.optionalEnum(json, "relay", relayFromName).value_or(VeskPayload::Relay::Allow);
    p.state = r.optionalEnum(json, "state", veskStateFromName).value_or(VeskState::Idle);
    p.title = singleLine(r.requiredText(json, "title"));
    if (auto subtitle = r.optionalText(json, "subtitle")) p.subtitle = singleLine(std::move(*subtitle));
    p.icon = r.optionalText(json, "icon");
    if (auto facts = r.optionalList(json, "facts", readFact)) {
        p.facts = std::move(*facts);
        if (p.facts.size() > kMaxFacts) p.facts.resize(kMaxFacts);
    }
    if (auto actions = r.optionalList(json, "actions", readVeskAction)) p.actions = capped(std::move(*actions));
    p.url = r.optionalLink(json, "url");
    if (auto text = r.optionalText(json, "short")) p.short_ = prefixCharacters(std::move(*text), kMaxShortCharacters);
    p.quiet = r.optionalBool(json, "quiet").value_or(false);

    const Layout layout = r.requiredEnum(json, "layout", layoutFromName);
    if (layout == Layout::Files || layout == Layout::Clips) {
        r.push("layout");
        r.failData(std::string(rawValue(layout)) + " is built-in only");
    }
    p.content = r.required(
        json, "data", [layout](JsonReader& rr, const nlohmann::json& v) { return readLayoutContent(rr, layout, v); });
    if (auto* list = p.content.as<ListContent>()) {
        for (auto& item : list->items) {
            item.title = singleLine(std::move(item.title));
            if (item.subtitle) item.subtitle = singleLine(std::move(*item.subtitle));
        }
    }
    return p;
}

void writeVeskPayload(JsonWriter& w, const VeskPayload& p) {
    w.beginObject().key("actions").beginArray();
    for (const auto& a : p.actions) writeVeskAction(w, a);
    w.endArray();
    writeLayoutContent(w.key("data"), p.content);
    w.key("emittedAt").date(p.emittedAt).key("facts").beginArray();
    for (const auto& f : p.facts) writeFact(w, f);
    w.endArray();
    if (p.icon) w.key("icon").text(*p.icon);
    w.key("id").text(p.id).key("layout").text(rawValue(p.layout()));
    if (p.quiet) w.key("quiet").boolean(true);
    w.key("relay").text(rawValue(p.relay)).key("seq").integer(p.seq);
    if (p.short_) w.key("short").text(*p.short_);
    if (p.staleAfter) w.key("staleAfter").date(*p.staleAfter);
    w.key("state").text(rawValue(p.state));
    if (p.subtitle) w.key("subtitle").text(*p.subtitle);
    w.key("title").text(p.title).key("type").text("vesk.update");
    if (p.url) w.key("url").text(*p.url);
    w.key("v").integer(p.v);
    w.endObject();
}

Result<VeskPayload, DecodingError> decodeVeskPayload(const nlohmann::json& value, const VeskDecoderSettings& settings) {
    return decodeWith(value, settings, readVeskPayload);
}

Result<VeskPayload, DecodingError> decodeVeskPayload(std::string_view text, const VeskDecoderSettings& settings) {
    auto json = parseJson(text);
    if (!json.ok()) return json.error();
    return decodeVeskPayload(*json, settings);
}

Result<std::vector<VeskPayload>, DecodingError> decodeVeskPayloads(const nlohmann::json& value,
                                                                   const VeskDecoderSettings& settings) {
    return decodeWith(value, settings, [](JsonReader& r, const nlohmann::json& v) {
        if (v.is_array()) return r.elements(v, readVeskPayload);
        return std::vector<VeskPayload>{readVeskPayload(r, v)};
    });
}

std::optional<std::string> encodeVeskPayload(const VeskPayload& payload) {
    return encodeWith([&](JsonWriter& w) { writeVeskPayload(w, payload); });
}

}  // namespace nimbril
