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
    // `locale` ("de_DE.UTF-8", "en_US"...): the one localised values are read in. Only its
    // values are kept ("Key[de_DE]" and "Key[de]"), so a source named in fifty languages costs
    // one name.
    EdsSourceData(std::string_view text, std::string_view locale);

    // The value of `key` in `group` ("Data Source", "Calendar", "Task List"); none without one.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;
    bool hasGroup(std::string_view group) const { return m_groups.count(std::string(group)) > 0; }
    // A key file's true ("true" or "1"); `fallback` when the key is missing.
    bool flag(std::string_view group, std::string_view key, bool fallback) const;

    // The source's own enabled flag and its parent's uid (empty for none).
    bool enabled() const { return flag("Data Source", "Enabled", true); }
    std::string parent() const { return value("Data Source", "Parent").value_or(""); }
    // The display name in the locale: the name for the language and country, else for the
    // language, else the plain one.
    std::string displayName() const;

private:
    std::string m_name;      // the locale's language and country ("de_DE"), or empty
    std::string m_language;  // its language alone ("de"), or empty
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_groups;
};

}  // namespace nimbril
