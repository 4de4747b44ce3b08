#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/notch/source_options.h"
#include "app/sources/builtin_directory.h"

namespace nimbril {

struct NotchCatalog;

// The built-in sources as a scene's options editor sees them: their own descriptors, in the
// built-in order, over values kept only in memory. Nothing is read from or written to the
// settings, so a scene draws the same on every machine.
class GalleryBuiltins : public BuiltinDirectory {
public:
    // Values by owner id, then option name.
    using Values = std::map<std::string, std::map<std::string, PreferenceValue, std::less<>>, std::less<>>;

    explicit GalleryBuiltins(Values values = {});

    const std::vector<SourceDescriptor>& descriptors() const override;
    // Only the values given: a scene shows what it was handed, not the declared defaults.
    std::optional<PreferenceValue> preferenceValue(std::string_view name, std::string_view ownerID) const override;
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view ownerID) override;
    bool hasSecret(std::string_view name, std::string_view ownerID) const override;

    // The options of the built-in source `sourceID` over `builtins`; none for any other id.
    static std::optional<SourceOptions> options(const std::shared_ptr<GalleryBuiltins>& builtins,
                                                const std::string& sourceID);
    // A scene's catalog step that answers options for built-in sources only, from a fresh
    // GalleryBuiltins without values.
    static std::function<void(NotchCatalog&)> installOptions();

private:
    Values m_values;
};

}  // namespace nimbril
