#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nimbril {

// Two cached questions about symbol names: the outline form of a name, and a name checked
// against the symbols that exist, with a fallback. Each name is looked up at most once per
// question; the caches live as long as their owner. Main thread only.
class SymbolName {
public:
    using Exists = std::function<bool(std::string_view name)>;

    explicit SymbolName(Exists exists);

    // The name without ".fill" when that outline exists ("circle.fill" becomes "circle");
    // otherwise the name itself.
    std::string outline(const std::string& name);
    // `name` when it exists, else `fallback`. The answer is cached by name alone.
    std::string existing(const std::string& name, const std::string& fallback);

    // The process's instance, backed by the icon font's glyphs.
    static SymbolName& shared();

private:
    Exists m_exists;
    std::unordered_map<std::string, std::string> m_outlines;
    std::unordered_map<std::string, bool> m_existing;
};

}  // namespace nimbril
