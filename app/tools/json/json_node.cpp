#include "app/tools/json/json_node.h"

#include "app/model/unicode_text.h"

#include <utility>

namespace nimbril {

namespace {

bool equalText(const std::string& a, const std::string& b) { return a == b || sameText(a, b); }

}  // namespace

JSONNode::JSONNode() = default;
JSONNode::JSONNode(const JSONNode&) = default;
JSONNode::JSONNode(JSONNode&&) noexcept = default;
JSONNode& JSONNode::operator=(const JSONNode&) = default;
JSONNode& JSONNode::operator=(JSONNode&&) noexcept = default;
JSONNode::~JSONNode() = default;

JSONNode JSONNode::null() { return {}; }

JSONNode JSONNode::object(std::vector<JSONMember> members) {
    JSONNode node;
    node.m_kind = Kind::object;
    node.m_members = std::move(members);
    return node;
}

JSONNode JSONNode::array(std::vector<JSONNode> items) {
    JSONNode node;
    node.m_kind = Kind::array;
    node.m_items = std::move(items);
    return node;
}

JSONNode JSONNode::string(std::string text) {
    JSONNode node;
    node.m_kind = Kind::string;
    node.m_text = std::move(text);
    return node;
}

JSONNode JSONNode::number(std::string sourceText) {
    JSONNode node;
    node.m_kind = Kind::number;
    node.m_text = std::move(sourceText);
    return node;
}

JSONNode JSONNode::boolean(bool value) {
    JSONNode node;
    node.m_kind = Kind::boolean;
    node.m_boolean = value;
    return node;
}

const JSONNode* JSONNode::operator[](std::string_view key) const {
    if (m_kind != Kind::object) return nullptr;
    for (const JSONMember& member : m_members) {
        if (member.key == key || sameText(member.key, key)) return &member.value;
    }
    return nullptr;
}

std::size_t JSONNode::objectCount() const {
    // Iterative, so a hand-made tree of any depth is counted without deep recursion.
    std::size_t count = 0;
    std::vector<const JSONNode*> pending{this};
    while (!pending.empty()) {
        const JSONNode* node = pending.back();
        pending.pop_back();
        if (node->m_kind == Kind::object) {
            ++count;
            for (const JSONMember& member : node->m_members) pending.push_back(&member.value);
        } else if (node->m_kind == Kind::array) {
            for (const JSONNode& item : node->m_items) pending.push_back(&item);
        }
    }
    return count;
}

bool operator==(const JSONNode& a, const JSONNode& b) {
    if (a.m_kind != b.m_kind) return false;
    switch (a.m_kind) {
        case JSONNode::Kind::object:
            return a.m_members == b.m_members;
        case JSONNode::Kind::array:
            return a.m_items == b.m_items;
        case JSONNode::Kind::string:
            return equalText(a.m_text, b.m_text);
        case JSONNode::Kind::number:
            return a.m_text == b.m_text;
        case JSONNode::Kind::boolean:
            return a.m_boolean == b.m_boolean;
        case JSONNode::Kind::null:
            return true;
    }
    return false;
}

bool operator==(const JSONMember& a, const JSONMember& b) { return equalText(a.key, b.key) && a.value == b.value; }

}  // namespace nimbril
