#include "app/platform/defaults/file_defaults_store.h"

#include <limits>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/log.h"
#include "app/base/base64.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.system";
constexpr const char* kDataKey = "$data";

}  // namespace

nlohmann::json defaultsValueToJson(const DefaultsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, DefaultsData>)
                return nlohmann::json{{kDataKey, base64Encode(v.bytes)}};
            else
                return nlohmann::json(v);
        },
        value);
}

std::optional<DefaultsValue> defaultsValueFromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return DefaultsValue(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return DefaultsValue(json.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            const auto n = json.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return DefaultsValue(static_cast<double>(n));
            return DefaultsValue(static_cast<std::int64_t>(n));
        }
        case nlohmann::json::value_t::number_float:
            return DefaultsValue(json.get<double>());
        case nlohmann::json::value_t::string:
            return DefaultsValue(json.get<std::string>());
        case nlohmann::json::value_t::array: {
            std::vector<std::string> texts;
            for (const auto& element : json) {
                if (!element.is_string()) return std::nullopt;
                texts.push_back(element.get<std::string>());
            }
            return DefaultsValue(std::move(texts));
        }
        case nlohmann::json::value_t::object: {
            const auto it = json.find(kDataKey);
            if (json.size() != 1 || it == json.end() || !it->is_string()) return std::nullopt;
            auto bytes = base64Decode(it->get_ref<const std::string&>());
            if (!bytes) return std::nullopt;
            return DefaultsValue(DefaultsData{std::move(*bytes)});
        }
        default:
            return std::nullopt;
    }
}

FileDefaultsStore::FileDefaultsStore(std::filesystem::path path) : m_path(std::move(path)) {
    auto text = readStoredFile(m_path);
    if (text.ok() && !*text) return;
    std::string reason;
    if (text.ok()) {
        auto parsed = parseStoredJSON(**text);
        if (parsed.ok() && parsed->is_object()) {
            m_entries = std::move(parsed).value();
            return;
        }
        reason = parsed.ok() ? "it holds no object" : parsed.error().reason;
    } else {
        reason = text.error().reason;
    }
    setAside(reason);
}

void FileDefaultsStore::setAside(const std::string& reason) {
    const std::string what = "The settings file " + m_path.string() + " is unreadable (" + reason + "); ";
    const auto moved = setUnreadableAside(m_path);
    if (moved.ok() && *moved) {
        logWarning(kCategory, what + "it is kept as " + (*moved)->string() + ".");
        return;
    }
    // Whatever this run changes stays in memory: the person's file is never written over.
    m_keptInMemory = true;
    logWarning(kCategory, what + "it could not be moved aside (" + (moved.ok() ? "it is gone" : moved.error()) +
                              "), so it stays as it is and this run's settings are not saved.");
}

std::optional<DefaultsValue> FileDefaultsStore::value(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(std::string(key));
    if (it == m_entries.end()) return std::nullopt;
    return defaultsValueFromJson(*it);
}

void FileDefaultsStore::set(std::string_view key, DefaultsValue value) {
    std::lock_guard lock(m_mutex);
    m_entries[std::string(key)] = defaultsValueToJson(value);
    persistLocked();
}

void FileDefaultsStore::remove(std::string_view key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(std::string(key));
    if (it == m_entries.end()) return;
    m_entries.erase(it);
    persistLocked();
}

std::vector<std::string> FileDefaultsStore::keys() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> result;
    for (const auto& item : m_entries.items()) result.push_back(item.key());
    return result;
}

void FileDefaultsStore::persistLocked() const {
    if (m_keptInMemory) return;
    // The suites are the person's alone, as each file is; a failure shows when the file is written.
    (void)ensureOwnerOnlyFolder(m_path.parent_path());
    std::string text;
    try {
        // Invalid UTF-8 in a text is replaced rather than failing the whole file.
        text = m_entries.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    } catch (const nlohmann::json::exception& error) {
        logWarning(kCategory, "Couldn’t encode the settings file " + m_path.string() + ": " + error.what());
        return;
    }
    if (auto written = writeFileAtomically(m_path, text, 0600); !written.ok()) logWarning(kCategory, written.error());
}

}  // namespace nimbril
