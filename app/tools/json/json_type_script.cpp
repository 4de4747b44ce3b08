#include "app/tools/json/json_type_script.h"

#include "app/base/utf8.h"
#include "app/model/unicode_text.h"
#include "app/tools/json/json_document.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace nimbril::JSONTypeScript {

namespace {

struct Field;

// The type of a value as far as one sample shows it. A union has two members or more, no
// nested union, at most one object and one array, and null last.
struct Shape {
    enum class Kind { object, array, union_, string, number, boolean, null, unknown };
    Kind kind = Kind::unknown;
    std::vector<Field> fields;  // object
    std::vector<Shape> parts;   // the element of an array, or the members of a union
};

struct Field {
    std::string key;
    Shape shape;
    bool optional = false;
};

using ObjectShape = std::vector<Field>;

bool sameKey(const std::string& a, const std::string& b) { return a == b || sameText(a, b); }

bool operator==(const Shape& a, const Shape& b);

bool operator==(const Field& a, const Field& b) {
    return a.optional == b.optional && sameKey(a.key, b.key) && a.shape == b.shape;
}

bool operator==(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.fields == b.fields && a.parts == b.parts;
}

Shape primitive(Shape::Kind kind) { return Shape{kind, {}, {}}; }
Shape arrayOf(Shape element) { return Shape{Shape::Kind::array, {}, {std::move(element)}}; }
Shape objectOf(ObjectShape fields) { return Shape{Shape::Kind::object, std::move(fields), {}}; }

Shape merge(const Shape& a, const Shape& b);

ObjectShape mergedObjects(const ObjectShape& a, const ObjectShape& b) {
    ObjectShape result;
    for (const Field& field : a) {
        const auto other = std::find_if(b.begin(), b.end(), [&](const Field& f) { return sameKey(f.key, field.key); });
        if (other == b.end()) {
            result.push_back({field.key, field.shape, true});
        } else {
            result.push_back({field.key, merge(field.shape, other->shape), field.optional || other->optional});
        }
    }
    for (const Field& field : b) {
        const bool known = std::any_of(a.begin(), a.end(), [&](const Field& f) { return sameKey(f.key, field.key); });
        if (!known) result.push_back({field.key, field.shape, true});
    }
    return result;
}

bool compatible(const Shape& a, const Shape& b) { return a.kind == b.kind && a.kind != Shape::Kind::union_; }

Shape merge(const Shape& a, const Shape& b) {
    if (a == b) return a;
    if (a.kind == Shape::Kind::unknown) return b;
    if (b.kind == Shape::Kind::unknown) return a;
    if (a.kind == Shape::Kind::array && b.kind == Shape::Kind::array) return arrayOf(merge(a.parts[0], b.parts[0]));
    if (a.kind == Shape::Kind::object && b.kind == Shape::Kind::object)
        return objectOf(mergedObjects(a.fields, b.fields));
    std::vector<Shape> pending;
    for (const Shape* side : {&a, &b}) {
        if (side->kind == Shape::Kind::union_) {
            pending.insert(pending.end(), side->parts.begin(), side->parts.end());
        } else {
            pending.push_back(*side);
        }
    }
    std::vector<Shape> members;
    for (Shape& shape : pending) {
        const auto existing =
            std::find_if(members.begin(), members.end(), [&](const Shape& m) { return compatible(m, shape); });
        if (existing == members.end()) {
            members.push_back(std::move(shape));
        } else {
            *existing = merge(*existing, shape);
        }
    }
    std::stable_partition(members.begin(), members.end(), [](const Shape& m) { return m.kind != Shape::Kind::null; });
    if (members.size() == 1) return std::move(members.front());
    return Shape{Shape::Kind::union_, {}, std::move(members)};
}

Shape infer(const JSONNode& node) {
    switch (node.kind()) {
        case JSONNode::Kind::string:
            return primitive(Shape::Kind::string);
        case JSONNode::Kind::number:
            return primitive(Shape::Kind::number);
        case JSONNode::Kind::boolean:
            return primitive(Shape::Kind::boolean);
        case JSONNode::Kind::null:
            return primitive(Shape::Kind::null);
        case JSONNode::Kind::object: {
            ObjectShape fields;
            for (const JSONMember& member : node.members()) fields.push_back({member.key, infer(member.value), false});
            return objectOf(std::move(fields));
        }
        case JSONNode::Kind::array:
            break;
    }
    const auto& items = node.items();
    if (items.empty()) return arrayOf(primitive(Shape::Kind::unknown));
    Shape element = infer(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) element = merge(element, infer(items[i]));
    return arrayOf(std::move(element));
}

// One run: names object shapes as they are met and writes their declarations breadth-first.
class Builder {
public:
    std::string typeName(const Shape& shape, const std::string& suggested) {
        switch (shape.kind) {
            case Shape::Kind::string:
                return "string";
            case Shape::Kind::number:
                return "number";
            case Shape::Kind::boolean:
                return "boolean";
            case Shape::Kind::null:
                return "null";
            case Shape::Kind::unknown:
                return "unknown";
            case Shape::Kind::object:
                return interfaceName(shape.fields, suggested);
            case Shape::Kind::array: {
                const Shape& element = shape.parts[0];
                std::string expression = typeName(element, singular(suggested));
                if (element.kind == Shape::Kind::union_) expression = "(" + expression + ")";
                return expression + "[]";
            }
            case Shape::Kind::union_: {
                std::string expression;
                for (const Shape& member : shape.parts) {
                    if (!expression.empty()) expression += " | ";
                    expression += typeName(member, suggested);
                }
                return expression;
            }
        }
        return "unknown";
    }

    std::string interfaceName(const ObjectShape& object, const std::string& suggested) {
        if (object.empty()) return "Record<string, unknown>";
        for (const auto& [name, declared] : m_declared) {
            if (declared == object) return name;
        }
        std::string name = suggested;
        for (int n = 2; m_used.count(name) > 0; ++n) name = suggested + std::to_string(n);
        m_used.insert(name);
        m_declared.emplace_back(name, object);
        m_queue.emplace_back(name, object);
        return name;
    }

    void write(const ObjectShape& object, const std::string& name) {
        if (object.empty()) {
            m_output.push_back("export type " + name + " = Record<string, unknown>;");
            return;
        }
        std::string text = "export interface " + name + " {";
        for (const Field& field : object) {
            text += "\n  " + propertyName(field.key) + (field.optional ? "?" : "") + ": " +
                    typeName(field.shape, typeNameFromKey(field.key)) + ";";
        }
        text += "\n}";
        m_output.push_back(std::move(text));
    }

    std::string run(const JSONNode& document, const std::string& rootName) {
        const Shape root = infer(document);
        m_used.insert(rootName);
        if (root.kind == Shape::Kind::object) {
            m_declared.emplace_back(rootName, root.fields);
            write(root.fields, rootName);
        } else {
            m_output.push_back("export type " + rootName + " = " + typeName(root, rootName) + ";");
        }
        while (!m_queue.empty()) {
            auto [name, object] = std::move(m_queue.front());
            m_queue.pop_front();
            write(object, name);
        }
        std::string text;
        for (const std::string& declaration : m_output) {
            if (!text.empty()) text += "\n\n";
            text += declaration;
        }
        return text;
    }

private:
    std::vector<std::string> m_output;
    std::set<std::string> m_used;
    std::deque<std::pair<std::string, ObjectShape>> m_queue;
    std::vector<std::pair<std::string, ObjectShape>> m_declared;
};

bool isLetterOrNumber(char32_t c) {
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

bool isNumber(char32_t c) { return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0; }

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// `name` without its last `count` code points.
std::string droppingLast(std::string_view name, std::size_t count) {
    for (std::size_t i = 0; i < count && !name.empty(); ++i) name = name.substr(0, lastCodePointStart(name));
    return std::string(name);
}

}  // namespace

std::string interfaces(const JSONNode& document, std::string_view rootName) {
    return Builder().run(document, std::string(rootName));
}

std::string typeNameFromKey(std::string_view key) {
    std::string result;
    std::string piece;
    auto finishPiece = [&] {
        if (piece.empty()) return;
        const std::string first = prefixCharacters(piece, 1);
        result += uppercased(first) + piece.substr(first.size());
        piece.clear();
    };
    std::size_t pos = 0;
    while (pos < key.size()) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(key, pos);
        if (c != kInvalidCodePoint && isLetterOrNumber(c)) {
            piece.append(key.substr(start, pos - start));
        } else {
            finishPiece();
        }
    }
    finishPiece();
    if (result.empty()) return "Item";
    std::size_t firstEnd = 0;
    if (isNumber(decodeUtf8(result, firstEnd))) return "The" + result;
    return result;
}

std::string singular(std::string_view name) {
    const std::string lower = lowercased(name);
    if (lower == "children") return "Child";
    if (lower == "people") return "Person";
    if (lower == "men") return "Man";
    if (lower == "women") return "Woman";
    if (lower == "indices") return "Index";
    const std::size_t length = codePointCount(lower);
    if (endsWith(lower, "ies") && length >= 4) return droppingLast(name, 3) + "y";
    if (endsWith(lower, "sses") || endsWith(lower, "xes") || endsWith(lower, "ches") || endsWith(lower, "shes")) {
        return droppingLast(name, 2);
    }
    if (endsWith(lower, "s") && !endsWith(lower, "ss") && !endsWith(lower, "us") && !endsWith(lower, "is") &&
        length >= 2) {
        return droppingLast(name, 1);
    }
    return std::string(name) + "Item";
}

std::string propertyName(std::string_view key) {
    auto identifierStart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    };
    const bool bare = !key.empty() && identifierStart(key[0]) && std::all_of(key.begin(), key.end(), [&](char c) {
        return identifierStart(c) || (c >= '0' && c <= '9');
    });
    if (bare) return std::string(key);
    std::string quoted;
    JSONDocument::writeString(key, quoted);
    return quoted;
}

}  // namespace nimbril::JSONTypeScript
