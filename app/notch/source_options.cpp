#include "app/notch/source_options.h"

#include "app/layout/layout_key.h"

namespace nimbril {

std::vector<PreferenceDefinition> SourceOptions::definitionsOnVesk(const std::string& id) const {
    const std::string_view name = keyPart(id);
    std::vector<PreferenceDefinition> offered;
    for (const PreferenceDefinition& definition : definitions)
        if (definition.isOfferedOnName(name)) offered.push_back(definition);
    return offered;
}

}  // namespace nimbril
