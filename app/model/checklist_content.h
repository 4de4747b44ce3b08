#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// One entry of a checklist; `id` is its identity.
struct ChecklistItem {
    std::string id;
    std::string title;
    std::optional<bool> done;
    std::optional<std::string> subtitle;

    bool isDone() const { return done.value_or(false); }

    friend bool operator==(const ChecklistItem& a, const ChecklistItem& b);
};

// The checklist layout: things to tick, and to add and edit in place when the producer allows it.
struct ChecklistContent {
    std::vector<ChecklistItem> items;
    std::optional<bool> addable;
    std::optional<bool> editable;
    std::optional<std::string> placeholder;
    // Entries keep the producer's order (no dragging); set only inside the application, never in JSON.
    bool fixedOrder = false;

    // The entries not yet done, in order.
    std::vector<ChecklistItem> left() const;
    // The first entry not yet done.
    std::optional<ChecklistItem> next() const;
    // The checklist as it should look while presses wait for the producer: an item is done when
    // only "check@<id>" is among the card's pressed keys, and open (done absent) when only
    // "uncheck@<id>" is; with both or neither pressed it keeps what the producer sent.
    ChecklistContent shown(const std::set<std::string>& pressed) const;

    friend bool operator==(const ChecklistContent& a, const ChecklistContent& b);
};

// One entry on its own, as the checklist source's file holds it: nothing cleaned or cut.
ChecklistItem readChecklistItem(JsonReader& reader, const nlohmann::json& value);
void writeChecklistItem(JsonWriter& writer, const ChecklistItem& item);
// A checklist card's data: at most 20 entries, titles, subtitles and placeholder on one line.
ChecklistContent readChecklistContent(JsonReader& reader, const nlohmann::json& value);
void writeChecklistContent(JsonWriter& writer, const ChecklistContent& content);

}  // namespace nimbril
