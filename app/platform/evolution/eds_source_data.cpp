#include "app/platform/evolution/eds_source_data.h"

namespace nimbril {
namespace {

constexpr std::size_t kLargestText = 1024 * 1024;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out.push_back(text[i]);
            continue;
        }
        switch (text[++i]) {
            case 's':
                out.push_back(' ');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'r':
                out.push_back('\r');
                break;
            default:
                out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

EdsSourceData::EdsSourceData(std::string_view text, std::string_view locale) {
    // "de_DE.UTF-8@euro" names the language "de" and the country "DE".
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name != "C" && name != "POSIX") {
        m_name = name;
        m_language = name.substr(0, name.find('_'));
    }
    if (text.size() > kLargestText) return;
    std::map<std::string, std::string, std::less<>>* group = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            group = line.back() == ']' ? &m_groups[std::string(line.substr(1, line.size() - 2))] : nullptr;
            continue;
        }
        const auto equals = line.find('=');
        if (!group || equals == std::string_view::npos || equals == 0) continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (const auto bracket = key.find('['); bracket != std::string_view::npos) {
            const std::string_view localeOfKey = key.substr(bracket + 1, key.size() - bracket - 2);
            if (key.back() != ']' || localeOfKey.empty() || (localeOfKey != m_name && localeOfKey != m_language))
                continue;
        }
        (*group)[std::string(key)] = unescaped(trimmed(line.substr(equals + 1)));
    }
}

std::optional<std::string> EdsSourceData::value(std::string_view group, std::string_view key) const {
    const auto found = m_groups.find(group);
    if (found == m_groups.end()) return std::nullopt;
    const auto entry = found->second.find(key);
    if (entry == found->second.end()) return std::nullopt;
    return entry->second;
}

bool EdsSourceData::flag(std::string_view group, std::string_view key, bool fallback) const {
    const auto text = value(group, key);
    if (!text) return fallback;
    return *text == "true" || *text == "1";
}

std::string EdsSourceData::displayName() const {
    for (const std::string& wanted : {m_name, m_language}) {
        if (wanted.empty()) continue;
        if (auto found = value("Data Source", "DisplayName[" + wanted + "]")) return *found;
    }
    return value("Data Source", "DisplayName").value_or("");
}

}  // namespace nimbril
