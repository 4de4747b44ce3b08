#include "app/model/list_content.h"

#include <algorithm>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxItems = 5;

bool isUrgent(const ListItem& item) { return item.state == VeskState::Attention || item.state == VeskState::Failure; }
}  // namespace

std::vector<ListItem> ListContent::shown() const {
    std::vector<ListItem> out;
    out.reserve(std::min(items.size(), kMaxItems));
    for (const auto& item : items)
        if (out.size() < kMaxItems && isUrgent(item)) out.push_back(item);
    for (const auto& item : items)
        if (out.size() < kMaxItems && !isUrgent(item)) out.push_back(item);
    return out;
}

bool ListContent::hasUsableItems() const {
    for (const auto& item : items)
        if (item.url || !item.actions.empty()) return true;
    return false;
}

TypedValue ListContent::glanceValue() const {
    if (value) return *value;
    return TypedValue::number(total ? static_cast<double>(*total) : static_cast<double>(items.size()));
}

bool operator==(const ListItem& a, const ListItem& b) {
    return equalField(a.id, b.id) && equalField(a.title, b.title) && equalField(a.subtitle, b.subtitle) &&
           a.state == b.state && equalField(a.value, b.value) && equalField(a.icon, b.icon) &&
           equalField(a.url, b.url) && equalField(a.actions, b.actions);
}

bool operator==(const ListContent& a, const ListContent& b) {
    return equalField(a.items, b.items) && a.total == b.total && equalField(a.value, b.value);
}

ListItem readListItem(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ListItem item;
    item.id = r.requiredText(json, "id");
    item.title = r.requiredText(json, "title");
    item.subtitle = r.optionalText(json, "subtitle");
    item.state = r.optionalEnum(json, "state", veskStateFromName);
    item.value = r.optional(json, "value", readTypedValue);
    item.icon = r.optionalText(json, "icon");
    item.url = r.optionalLink(json, "url");
    auto actions = r.optionalList(json, "actions", readVeskAction);
    if (actions) item.actions = itemButtons(*actions, item.id);
    return item;
}

void writeListItem(JsonWriter& w, const ListItem& item) {
    w.beginObject();
    if (!item.actions.empty()) {
        w.key("actions").beginArray();
        for (const auto& a : item.actions) writeVeskAction(w, a);
        w.endArray();
    }
    if (item.icon) w.key("icon").text(*item.icon);
    w.key("id").text(item.id);
    if (item.state) w.key("state").text(rawValue(*item.state));
    if (item.subtitle) w.key("subtitle").text(*item.subtitle);
    w.key("title").text(item.title);
    if (item.url) w.key("url").text(*item.url);
    if (item.value) writeTypedValue(w.key("value"), *item.value);
    w.endObject();
}

ListContent readListContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ListContent c;
    c.items = r.requiredList(json, "items", readListItem);
    if (c.items.size() > kMaxItems) c.items.resize(kMaxItems);
    c.total = r.optionalInteger(json, "total");
    c.value = r.optional(json, "value", readTypedValue);
    return c;
}

void writeListContent(JsonWriter& w, const ListContent& c) {
    w.beginObject().key("items").beginArray();
    for (const auto& item : c.items) writeListItem(w, item);
    w.endArray();
    if (c.total) w.key("total").integer(*c.total);
    if (c.value) writeTypedValue(w.key("value"), *c.value);
    w.endObject();
}

}  // namespace nimbril
