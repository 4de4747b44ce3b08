#include "app/sources/builtins/system/memory_pressure.h"

namespace nimbril {

MemoryPressure memoryPressure(std::optional<int> rawValue) {
    if (!rawValue || *rawValue < 2) return MemoryPressure::Normal;
    return *rawValue < 4 ? MemoryPressure::Warning : MemoryPressure::Critical;
}

}  // namespace nimbril
