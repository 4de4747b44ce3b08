#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/platform/defaults/defaults_store.h"

namespace nimbril {

// A defaults suite kept as one JSON file: sorted keys, typed values (bool, integer, real,
// text, list of texts, and data as {"$data": "<base64>"}), rewritten atomically on every
// change. Entries it does not understand read as missing but are kept in the file.
class FileDefaultsStore final : public DefaultsStore {
public:
    // Loads the file when it exists. A file that is not a JSON object, or nests deeper than kept
    // JSON may, is moved aside to "<name>.unreadable.json" (so nothing of it is lost) and the
    // suite starts empty.
    explicit FileDefaultsStore(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    std::optional<DefaultsValue> value(std::string_view key) const override;
    void set(std::string_view key, DefaultsValue value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;

private:
    void persistLocked() const;

    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    nlohmann::json m_entries = nlohmann::json::object();
};

// The JSON form of one value, and back (nothing for a shape that is no value).
nlohmann::json defaultsValueToJson(const DefaultsValue& value);
std::optional<DefaultsValue> defaultsValueFromJson(const nlohmann::json& json);

}  // namespace nimbril
