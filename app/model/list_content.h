#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/typed_value.h"
#include "app/model/vesk_action.h"
#include "app/model/vesk_state.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// One entry of a list card.
struct ListItem {
    std::string id;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<VeskState> state;
    std::optional<TypedValue> value;
    std::optional<std::string> icon;
    std::optional<std::string> url;
    std::vector<VeskAction> actions;

    friend bool operator==(const ListItem& a, const ListItem& b);
};

// The list layout: a short list of entries, each with its own state, value, link and buttons.
struct ListContent {
    std::vector<ListItem> items;
    std::optional<int64_t> total;
    std::optional<TypedValue> value;

    // Entries in display order: attention and failure first, at most five.
    std::vector<ListItem> shown() const;
    // Whether any entry has a link or a button.
    bool hasUsableItems() const;
    // What a chip shows: `value`, else the number `total`, else the number of entries.
    TypedValue glanceValue() const;

    friend bool operator==(const ListContent& a, const ListContent& b);
};

// Reading an item keeps only its item buttons, tagged with its id; texts are not cleaned here.
ListItem readListItem(JsonReader& reader, const nlohmann::json& value);
void writeListItem(JsonWriter& writer, const ListItem& item);
ListContent readListContent(JsonReader& reader, const nlohmann::json& value);
void writeListContent(JsonWriter& writer, const ListContent& content);

}  // namespace nimbril
