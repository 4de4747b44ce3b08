#include "app/model/checklist_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_cleaning.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxItems = 20;
}  // namespace

std::vector<ChecklistItem> ChecklistContent::left() const {
    std::vector<ChecklistItem> out;
    for (const auto& item : items)
        if (!item.isDone()) out.push_back(item);
    return out;
}

std::optional<ChecklistItem> ChecklistContent::next() const {
    for (const auto& item : items)
        if (!item.isDone()) return item;
    return std::nullopt;
}

ChecklistContent ChecklistContent::shown(const std::set<std::string>& pressed) const {
    ChecklistContent copy = *this;
    if (pressed.empty()) return copy;
    for (ChecklistItem& item : copy.items) {
        const bool checking = pressed.contains("check@" + item.id);
        const bool unchecking = pressed.contains("uncheck@" + item.id);
        // Both in flight: which lands last is unknown, so the producer's word stands.
        if (checking == unchecking) continue;
        if (checking)
            item.done = true;
        else
            item.done = std::nullopt;
    }
    return copy;
}

bool operator==(const ChecklistItem& a, const ChecklistItem& b) {
    return equalField(a.id, b.id) && equalField(a.title, b.title) && a.done == b.done &&
           equalField(a.subtitle, b.subtitle);
}

bool operator==(const ChecklistContent& a, const ChecklistContent& b) {
    return equalField(a.items, b.items) && a.addable == b.addable && a.editable == b.editable &&
           equalField(a.placeholder, b.placeholder) && a.fixedOrder == b.fixedOrder;
}

ChecklistItem readChecklistItem(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ChecklistItem item;
    item.id = r.requiredText(json, "id");
    item.title = r.requiredText(json, "title");
    item.done = r.optionalBool(json, "done");
    item.subtitle = r.optionalText(json, "subtitle");
    return item;
}

void writeChecklistItem(JsonWriter& w, const ChecklistItem& item) {
    w.beginObject();
    if (item.done) w.key("done").boolean(*item.done);
    w.key("id").text(item.id);
    if (item.subtitle) w.key("subtitle").text(*item.subtitle);
    w.key("title").text(item.title);
    w.endObject();
}

ChecklistContent readChecklistContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ChecklistContent c;
    c.items = r.requiredList(json, "items", readChecklistItem);
    if (c.items.size() > kMaxItems) c.items.resize(kMaxItems);
    for (auto& item : c.items) {
        item.title = singleLine(std::move(item.title));
        if (item.subtitle) item.subtitle = singleLine(std::move(*item.subtitle));
    }
    c.addable = r.optionalBool(json, "addable");
    c.editable = r.optionalBool(json, "editable");
    if (auto placeholder = r.optionalText(json, "placeholder")) c.placeholder = singleLine(std::move(*placeholder));
    c.fixedOrder = false;
    return c;
}

void writeChecklistContent(JsonWriter& w, const ChecklistContent& c) {
    w.beginObject();
    if (c.addable) w.key("addable").boolean(*c.addable);
    if (c.editable) w.key("editable").boolean(*c.editable);
    w.key("items").beginArray();
    for (const auto& item : c.items) writeChecklistItem(w, item);
    w.endArray();
    if (c.placeholder) w.key("placeholder").text(*c.placeholder);
    w.endObject();
}

}  // namespace nimbril
