#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// One source as the data server's registry describes it: the key file it sends as the source's
// "Data", read into groups of keys. Values are unescaped as key files escape them ("\s", "\n",
// "\t", "\r", "\\"); comments and malformed lines are skipped. Reading is linear in the text and
// a text over a megabyte reads as empty.
class EdsSourceData {
public:
    EdsSourceData() = default;
    explicit EdsSourceData(std::string_view text);

    // The value of `key` in `group` ("Data Source", "Calendar", "Task List"); none without one.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    bool hasGroup(std::string_view group) const { return m_groups.count(std::string(group)) > 0; }
    // A key file's true ("true" or "1"); `fallback` when the key is missing.
    bool flag(std::string_view group, std::string_view key, bool fallback) const;

    // The source's own enabled flag and its parent's uid (empty for none).
    bool enabled() const { return flag("Data Source", "Enabled", true); }
    std::string parent() const { return value("Data Source", "Parent").value_or(""); }
    // The display name in `locale` ("de_DE.UTF-8", "en_US"...): the name for the language and
    // country, else for the language, else the plain one.
    std::string displayName(std::string_view locale) const;

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_groups;
};

}  // namespace nimbril
