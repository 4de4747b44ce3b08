#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

struct JSONMember;

// One JSON value as a person wrote it: object members stay in written order with repeated keys
// kept, and numbers stay as their source text, so a document can be shown back without changes.
// Trees are plain values; the reader never makes one deeper than its nesting limit.
class JSONNode {
public:
    enum class Kind { object, array, string, number, boolean, null };

    JSONNode();  // null
    // Out of line: the members' type is only complete below.
    JSONNode(const JSONNode&);
    JSONNode(JSONNode&&) noexcept;
    JSONNode& operator=(const JSONNode&);
    JSONNode& operator=(JSONNode&&) noexcept;
    ~JSONNode();

    static JSONNode object(std::vector<JSONMember> members);
    static JSONNode array(std::vector<JSONNode> items);
    static JSONNode string(std::string text);
    static JSONNode number(std::string sourceText);
    static JSONNode boolean(bool value);
    static JSONNode null();

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::object; }
    bool isArray() const { return m_kind == Kind::array; }

    const std::vector<JSONMember>& members() const { return m_members; }
    const std::vector<JSONNode>& items() const { return m_items; }
    // The decoded text of a string, or the source text of a number.
    const std::string& text() const { return m_text; }
    bool booleanValue() const { return m_boolean; }

    // The value of the first member whose key is the same text; null when there is none or this
    // is not an object.
    const JSONNode* operator[](std::string_view key) const;

    // Object nodes in the tree, this one included.
    std::size_t objectCount() const;

    // Structural: same kinds, members in the same order, numbers by their text, strings and keys
    // equal when canonically equivalent.
    friend bool operator==(const JSONNode& a, const JSONNode& b);

private:
    Kind m_kind = Kind::null;
    bool m_boolean = false;
    std::string m_text;
    std::vector<JSONMember> m_members;
    std::vector<JSONNode> m_items;
};

struct JSONMember {
    std::string key;
    JSONNode value;

    friend bool operator==(const JSONMember& a, const JSONMember& b);
};

}  // namespace nimbril
