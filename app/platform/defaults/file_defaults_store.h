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
    // Loads the file when it exists. Anything else in its place that does not read as a JSON
    // object (one nested deeper or larger than kept JSON may be, one this user may not read, a
    // FIFO, a folder) is moved aside whole to "<name>.unreadable.json", "-2" and so on (so
    // nothing of it is lost; the same bytes set aside before are kept once), with one line saying
    // why, and the suite starts empty. When it cannot be moved, it
    // stays untouched and the suite is kept in memory for this run.
    explicit FileDefaultsStore(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    std::optional<DefaultsValue> value(std::string_view key) const override;
    void set(std::string_view key, DefaultsValue value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;

private:
    void setAside(const std::string& reason);
    void persistLocked() const;

    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    nlohmann::json m_entries = nlohmann::json::object();
    bool m_keptInMemory = false;  // the file could not be read nor moved aside: never written over
};

// The JSON form of one value, and back (nothing for a shape that is no value).
nlohmann::json defaultsValueToJson(const DefaultsValue& value);
std::optional<DefaultsValue> defaultsValueFromJson(const nlohmann::json& json);

}  // namespace nimbril
