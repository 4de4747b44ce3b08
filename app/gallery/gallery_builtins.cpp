#include "app/gallery/gallery_builtins.h"

#include "app/notch/notch_ports.h"
#include "app/sources/builtin_descriptors.h"

namespace nimbril {

GalleryBuiltins::GalleryBuiltins(Values values) : m_values(std::move(values)) {}

const std::vector<SourceDescriptor>& GalleryBuiltins::descriptors() const {
    namespace B = BuiltinDescriptors;
    static const std::vector<SourceDescriptor> all = {
        B::custom(),    B::timer(),   B::clock(),     B::shortcuts(), B::nowPlaying(), B::calendar(),
        B::weather(),   B::battery(), B::keepAwake(), B::sound(),     B::shelf(),      B::clipboardHistory(),
        B::checklist(), B::notes(),   B::system(),    B::usage(),     B::sales(),      B::pip()};
    return all;
}

std::optional<PreferenceValue> GalleryBuiltins::preferenceValue(std::string_view name, std::string_view ownerID) const {
    const auto owner = m_values.find(ownerID);
    if (owner == m_values.end()) return std::nullopt;
    const auto value = owner->second.find(name);
    if (value == owner->second.end()) return std::nullopt;
    return value->second;
}

void GalleryBuiltins::setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                                    std::string_view ownerID) {
    auto& owner = m_values[std::string(ownerID)];
    if (value)
        owner.insert_or_assign(std::string(name), *value);
    else if (const auto found = owner.find(name); found != owner.end())
        owner.erase(found);
}

bool GalleryBuiltins::hasSecret(std::string_view /*name*/, std::string_view /*ownerID*/) const { return false; }

std::optional<SourceOptions> GalleryBuiltins::options(const std::shared_ptr<GalleryBuiltins>& builtins,
                                                      const std::string& sourceID) {
    for (const SourceDescriptor& descriptor : builtins->descriptors())
        if (descriptor.id == sourceID) return SourceOptions{descriptor.preferences, builtins, {}};
    return std::nullopt;
}

std::function<void(NotchCatalog&)> GalleryBuiltins::installOptions() {
    return [](NotchCatalog& catalog) {
        auto builtins = std::make_shared<GalleryBuiltins>();
        catalog.sourceOptions = [builtins](const std::string& sourceID) { return options(builtins, sourceID); };
    };
}

}  // namespace nimbril
