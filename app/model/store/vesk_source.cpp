#include "app/model/store/vesk_source.h"

namespace nimbril {

std::string muteKey(const VeskSource& source) {
    if (source.id == kWebhookSourceID) return "webhook:" + source.title;
    return source.id;
}

}  // namespace nimbril

std::size_t std::hash<nimbril::VeskSource>::operator()(const nimbril::VeskSource& source) const noexcept {
    std::size_t seed = std::hash<std::string>{}(source.id);
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::string>{}(source.title));
    mix(source.icon ? std::hash<std::string>{}(*source.icon) : 0x51);
    mix(source.color ? static_cast<std::size_t>(*source.color) + 1 : 0);
    return seed;
}
