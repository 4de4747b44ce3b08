#include "app/layout/notch_layout_json.h"

#include <nlohmann/json.hpp>

#include "app/platform/files/stored_json.h"

#include <cmath>
#include <limits>

namespace nimbril {
namespace {

using nlohmann::json;

struct DecodeFailure {
    std::string message;
};

std::string_view typeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a Boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        default:
            return "a value of another kind";
    }
}

// Walks a document keeping the path of the value being read, so a failure names its key.
class Reader {
public:
    [[noreturn]] void fail(std::string_view expected, const json* found) const {
        std::string where = m_path.empty() ? std::string("the document") : m_path;
        std::string message = where + ": expected " + std::string(expected);
        message += found ? ", found " + std::string(typeName(*found)) : ", but it is missing";
        throw DecodeFailure{std::move(message)};
    }

    // Runs `read` with `step` appended to the path.
    template <typename Read>
    auto at(std::string_view step, Read&& read) {
        std::size_t length = m_path.size();
        if (!m_path.empty() && step.front() != '[') m_path += '.';
        m_path += step;
        struct Restore {
            std::string& path;
            std::size_t length;
            ~Restore() { path.resize(length); }
        } restore{m_path, length};
        return read();
    }

    static std::string index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

    // A member that may be absent or null.
    static const json* member(const json& object, std::string_view key) {
        auto found = object.find(key);
        if (found == object.end() || found->is_null()) return nullptr;
        return &*found;
    }

    std::string requiredString(const json& object, std::string_view key) {
        return at(key, [&] {
            auto found = object.find(key);
            if (found == object.end()) fail("a string", nullptr);
            if (!found->is_string()) fail("a string", &*found);
            return found->get<std::string>();
        });
    }

    const json& expectObject(const json& value) {
        if (!value.is_object()) fail("an object", &value);
        return value;
    }

    const json* optionalArray(const json& object, std::string_view key) {
        const json* value = member(object, key);
        if (value && !value->is_array()) at(key, [&] { fail("an array", value); });
        return value;
    }

    // An enumeration word; anything that names no case falls back.
    template <typename Enum, typename Named>
    static Enum word(const json& object, std::string_view key, Enum fallback, Named named) {
        const json* value = member(object, key);
        if (!value || !value->is_string()) return fallback;
        return named(value->get_ref<const std::string&>()).value_or(fallback);
    }

    std::int64_t version(const json& object) {
        const json* value = member(object, "version");
        if (!value) return 1;
        return at("version", [&]() -> std::int64_t {
            if (value->is_number_unsigned()) {
                if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    fail("an integer that fits in 64 bits", value);
                return static_cast<std::int64_t>(value->get<std::uint64_t>());
            }
            if (value->is_number_integer()) return value->get<std::int64_t>();
            if (value->is_number_float()) {
                // A whole number written with a fraction part ("1.0") still names an integer.
                double number = value->get<double>();
                if (std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18)
                    return static_cast<std::int64_t>(number);
                fail("an integer", value);
            }
            fail("an integer", value);
        });
    }

    EarItem earItem(const json& value) {
        const json& object = expectObject(value);
        EarItem item;
        item.key = requiredString(object, "key");
        item.rule = word(object, "rule", EarRule::Always, earRuleNamed);
        item.style = word(object, "style", ChipStyle::IconAndValue, chipStyleNamed);
        return item;
    }

    PanelItem panelItem(const json& value) {
        const json& object = expectObject(value);
        PanelItem item;
        item.key = requiredString(object, "key");
        item.size = word(object, "size", PanelSize::Row, panelSizeNamed);
        if (const json* hiding = member(object, "hiding"); hiding && hiding->is_array()) {
            for (const json& id : *hiding) {
                if (!id.is_string()) {
                    // A list with anything but card ids is not trusted at all.
                    item.hiding.clear();
                    break;
                }
                item.hiding.push_back(id.get<std::string>());
            }
        }
        return item;
    }

    VeskAppearance appearance(const json& value) {
        const json& object = expectObject(value);
        VeskAppearance look;
        if (const json* tint = member(object, "tint"); tint && tint->is_string())
            look.tint = iconTintNamed(tint->get_ref<const std::string&>());
        if (const json* label = member(object, "label")) {
            at("label", [&] {
                if (!label->is_string()) fail("a string", label);
            });
            look.label = label->get<std::string>();
        }
        if (const json* peeks = member(object, "peeks")) {
            at("peeks", [&] {
                if (!peeks->is_boolean()) fail("a Boolean", peeks);
            });
            look.peeks = peeks->get<bool>();
        }
        return look;
    }

    template <typename Item, typename ReadItem>
    std::vector<Item> list(const json& object, std::string_view key, ReadItem readItem) {
        std::vector<Item> items;
        const json* array = optionalArray(object, key);
        if (!array) return items;
        items.reserve(array->size());
        at(key, [&] {
            for (std::size_t i = 0; i < array->size(); ++i)
                items.push_back(at(index(i), [&] { return readItem((*array)[i]); }));
        });
        return items;
    }

    NotchLayout layout(const json& document) {
        const json& object = expectObject(document);
        NotchLayout layout;
        layout.version = version(object);
        layout.left = list<EarItem>(object, "left", [&](const json& v) { return earItem(v); });
        layout.right = list<EarItem>(object, "right", [&](const json& v) { return earItem(v); });
        layout.panel = list<PanelItem>(object, "panel", [&](const json& v) { return panelItem(v); });
        layout.tools = list<std::string>(object, "tools", [&](const json& v) {
            if (!v.is_string()) fail("a string", &v);
            return v.get<std::string>();
        });
        if (const json* table = member(object, "appearance")) {
            at("appearance", [&] {
                if (!table->is_object()) fail("an object", table);
                for (const auto& [key, value] : table->items())
                    layout.appearance.emplace(key, at(key, [&] { return appearance(value); }));
            });
        }
        return layout;
    }

private:
    std::string m_path;
};

}  // namespace

LayoutDecoding decodeNotchLayout(const json& value) {
    try {
        Reader reader;
        return reader.layout(value);
    } catch (const DecodeFailure& failure) {
        return LayoutError{failure.message};
    }
}

LayoutDecoding decodeNotchLayout(std::string_view text) {
    // A syntax fault, a number beyond a double's range ("1e400") or nesting too deep.
    auto document = parseStoredJSON(text);
    if (!document.ok()) return LayoutError{"not valid JSON: " + document.error().reason};
    return decodeNotchLayout(*document);
}

json encodeNotchLayout(const NotchLayout& layout) {
    json left = json::array();
    json right = json::array();
    for (auto [items, out] : {std::pair{&layout.left, &left}, std::pair{&layout.right, &right}}) {
        for (const EarItem& item : *items)
            out->push_back({{"key", item.key}, {"rule", name(item.rule)}, {"style", name(item.style)}});
    }
    json panel = json::array();
    for (const PanelItem& item : layout.panel) {
        json object = {{"key", item.key}, {"size", name(item.size)}};
        if (!item.hiding.empty()) object["hiding"] = item.hiding;
        panel.push_back(std::move(object));
    }
    json appearance = json::object();
    for (const auto& [key, look] : layout.appearance) {
        json object = {{"peeks", look.peeks}};
        if (look.tint) object["tint"] = name(*look.tint);
        if (look.label) object["label"] = *look.label;
        appearance[key] = std::move(object);
    }
    return {{"version", layout.version}, {"left", std::move(left)}, {"right", std::move(right)},
            {"panel", std::move(panel)}, {"tools", layout.tools},   {"appearance", std::move(appearance)}};
}

Result<std::string, LayoutError> prettyJson(const json& value) {
    try {
        // nlohmann objects keep their keys sorted, so this is also the sorted-keys form.
        return value.dump(2);
    } catch (const json::exception& e) {
        return LayoutError{std::string("The layout holds text that cannot be written as JSON (") + e.what() + ")."};
    }
}

Result<std::string, LayoutError> encodeNotchLayoutText(const NotchLayout& layout) {
    return prettyJson(encodeNotchLayout(layout));
}

}  // namespace nimbril
