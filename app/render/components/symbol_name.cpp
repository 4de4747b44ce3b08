#include "app/render/components/symbol_name.h"

#include "app/design/symbol_glyphs.h"

namespace nimbril {

namespace {

constexpr std::string_view kFill = ".fill";

std::string withoutFill(std::string name) {
    for (auto at = name.find(kFill); at != std::string::npos; at = name.find(kFill, at)) name.erase(at, kFill.size());
    return name;
}

}  // namespace

SymbolName::SymbolName(Exists exists) : m_exists(std::move(exists)) {}

std::string SymbolName::outline(const std::string& name) {
    if (auto found = m_outlines.find(name); found != m_outlines.end()) return found->second;
    std::string result = name;
    if (name.find(kFill) != std::string::npos) {
        std::string candidate = withoutFill(name);
        if (m_exists(candidate)) result = std::move(candidate);
    }
    m_outlines.emplace(name, result);
    return result;
}

std::string SymbolName::existing(const std::string& name, const std::string& fallback) {
    auto found = m_existing.find(name);
    if (found == m_existing.end()) found = m_existing.emplace(name, m_exists(name)).first;
    return found->second ? name : fallback;
}

SymbolName& SymbolName::shared() {
    static SymbolName instance([](std::string_view name) { return symbolGlyph(name).has_value(); });
    return instance;
}

}  // namespace nimbril
