#pragma once

#include <map>
#include <mutex>

#include "app/platform/defaults/defaults_store.h"

namespace nimbril {

// A defaults store that keeps its values in memory: tests, previews and throwaway settings.
class MemoryDefaultsStore final : public DefaultsStore {
public:
    std::optional<DefaultsValue> value(std::string_view key) const override;
    void set(std::string_view key, DefaultsValue value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys() const override;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, DefaultsValue, std::less<>> m_values;
};

}  // namespace nimbril
