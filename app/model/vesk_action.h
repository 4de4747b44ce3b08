#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// One thing a person can do with a card: a button, a quick choice, a switch, a reply field,
// a link to open or a text to copy.
struct VeskAction {
    enum class Role { Default, Primary, Destructive };
    enum class Input { Text };

    std::string id;
    std::string label;
    Role role = Role::Default;
    std::optional<std::string> icon;
    std::optional<Input> input;
    std::optional<std::string> placeholder;
    std::optional<std::string> url;
    std::optional<bool> quick;
    std::optional<bool> on;
    std::optional<bool> confirm;
    std::optional<bool> dismisses;
    std::optional<std::string> copy;
    // The list item the action belongs to; set by the application, never read or written.
    std::optional<std::string> itemID;

    // A plain button: an id, a label, a role and an icon, every other field absent.
    static VeskAction button(std::string id, std::string label, Role role = Role::Default,
                             std::optional<std::string> icon = std::nullopt);

    bool isQuick() const { return quick.value_or(false); }
    // The press-tracking key: `id`, or `id@itemID` for an item's button.
    std::string key() const;

    friend bool operator==(const VeskAction& a, const VeskAction& b);
};

std::string_view rawValue(VeskAction::Role role);
std::optional<VeskAction::Role> actionRoleFromName(std::string_view name);
std::string_view rawValue(VeskAction::Input input);
std::optional<VeskAction::Input> actionInputFromName(std::string_view name);

// At most four ordinary actions, in order, then every quick choice in order.
std::vector<VeskAction> capped(std::vector<VeskAction> actions);

// The buttons a list row shows for one item: the first three plain actions (no quick choice,
// no reply field), each tagged with the item.
std::vector<VeskAction> itemButtons(const std::vector<VeskAction>& actions, const std::string& itemID);

VeskAction readVeskAction(JsonReader& reader, const nlohmann::json& value);
void writeVeskAction(JsonWriter& writer, const VeskAction& action);

}  // namespace nimbril
