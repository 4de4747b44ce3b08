#pragma once

#include <optional>

namespace nimbril {

// The memory-pressure level, in order of severity.
enum class MemoryPressure { Normal, Warning, Critical };

// The level of a raw kernel value: below 2 normal, 2 and 3 a warning, 4 or more critical; a
// failed read is normal.
MemoryPressure memoryPressure(std::optional<int> rawValue);

}  // namespace nimbril
