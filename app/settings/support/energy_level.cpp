#include "app/settings/support/energy_level.h"

namespace nimbril {

EnergyLevel energyLevel(double cpuMillisecondsLastHour, std::int64_t heapBytes) {
    if (cpuMillisecondsLastHour > 5000 || heapBytes > 32'000'000) return EnergyLevel::high;
    if (cpuMillisecondsLastHour > 500 || heapBytes > 8'000'000) return EnergyLevel::medium;
    return EnergyLevel::low;
}

std::optional<EnergyLevel> energyLevelFromRaw(int raw) {
    if (raw < 1 || raw > 3) return std::nullopt;
    return static_cast<EnergyLevel>(raw);
}

std::string_view label(EnergyLevel level) {
    switch (level) {
        case EnergyLevel::low:
            return "Low";
        case EnergyLevel::medium:
            return "Medium";
        case EnergyLevel::high:
            return "High";
    }
    return "Low";
}

}  // namespace nimbril
