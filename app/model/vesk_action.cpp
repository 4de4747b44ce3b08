#include "app/model/vesk_action.h"

#include <array>

#include "app/base/enum_names.h"
#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxOrdinaryActions = 4;
constexpr std::size_t kMaxItemButtons = 3;
constexpr std::size_t kMaxCopyCharacters = 1000;
constexpr std::array<std::string_view, 3> kRoleNames = {"default", "primary", "destructive"};
}  // namespace

VeskAction VeskAction::button(std::string id, std::string label, Role role, std::optional<std::string> icon) {
    VeskAction action;
    action.id = std::move(id);
    action.label = std::move(label);
    action.role = role;
    action.icon = std::move(icon);
    return action;
}

std::string VeskAction::key() const { return itemID ? id + "@" + *itemID : id; }

bool operator==(const VeskAction& a, const VeskAction& b) {
    return equalField(a.id, b.id) && equalField(a.label, b.label) && a.role == b.role && equalField(a.icon, b.icon) &&
           a.input == b.input && equalField(a.placeholder, b.placeholder) && equalField(a.url, b.url) &&
           a.quick == b.quick && a.on == b.on && a.confirm == b.confirm && a.dismisses == b.dismisses &&
           equalField(a.copy, b.copy) && equalField(a.itemID, b.itemID);
}

std::string_view rawValue(VeskAction::Role role) { return enumName(kRoleNames, role); }

std::optional<VeskAction::Role> actionRoleFromName(std::string_view name) {
    return enumFromName<VeskAction::Role>(kRoleNames, name);
}

std::string_view rawValue(VeskAction::Input) { return "text"; }

std::optional<VeskAction::Input> actionInputFromName(std::string_view name) {
    if (name == "text") return VeskAction::Input::Text;
    return std::nullopt;
}

std::vector<VeskAction> capped(std::vector<VeskAction> actions) {
    std::vector<VeskAction> out;
    out.reserve(actions.size());
    std::size_t ordinary = 0;
    for (VeskAction& action : actions)
        if (!action.isQuick() && ordinary++ < kMaxOrdinaryActions) out.push_back(std::move(action));
    for (VeskAction& action : actions)
        if (action.isQuick()) out.push_back(std::move(action));
    return out;
}

std::vector<VeskAction> itemButtons(const std::vector<VeskAction>& actions, const std::string& itemID) {
    std::vector<VeskAction> out;
    for (const VeskAction& action : actions) {
        if (out.size() == kMaxItemButtons) break;
        if (action.isQuick() || action.input) continue;
        out.push_back(action);
        out.back().itemID = itemID;
    }
    return out;
}

VeskAction readVeskAction(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    VeskAction a;
    a.id = r.requiredText(json, "id");
    a.label = singleLine(r.requiredText(json, "label"));
    a.role = r.optionalEnum(json, "role", actionRoleFromName).value_or(VeskAction::Role::Default);
    a.icon = r.optionalText(json, "icon");
    a.input = r.optionalEnum(json, "input", actionInputFromName);
    a.placeholder = r.optionalText(json, "placeholder");
    a.url = r.optionalLink(json, "url");
    a.quick = r.optionalBool(json, "quick");
    a.on = r.optionalBool(json, "on");
    a.confirm = r.optionalBool(json, "confirm");
    a.dismisses = r.optionalBool(json, "dismisses");
    if (auto copy = r.optionalText(json, "copy")) {
        std::string cut = prefixCharacters(std::move(*copy), kMaxCopyCharacters);
        if (!cut.empty()) a.copy = std::move(cut);
    }
    return a;
}

void writeVeskAction(JsonWriter& w, const VeskAction& a) {
    w.beginObject();
    if (a.confirm) w.key("confirm").boolean(*a.confirm);
    if (a.copy) w.key("copy").text(*a.copy);
    if (a.dismisses) w.key("dismisses").boolean(*a.dismisses);
    if (a.icon) w.key("icon").text(*a.icon);
    w.key("id").text(a.id);
    if (a.input) w.key("input").text(rawValue(*a.input));
    w.key("label").text(a.label);
    if (a.on) w.key("on").boolean(*a.on);
    if (a.placeholder) w.key("placeholder").text(*a.placeholder);
    if (a.quick) w.key("quick").boolean(*a.quick);
    w.key("role").text(rawValue(a.role));
    if (a.url) w.key("url").text(*a.url);
    w.endObject();
}

}  // namespace nimbril
