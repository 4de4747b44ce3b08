#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/base/result.h"
#include "app/layout/default_placement.h"

namespace nimbril {

// {"ear", "rule", "size"} with each value's case name; "ear" only when there is one.
nlohmann::json toJson(const DefaultPlacement& placement);
// "rule" and "size" are required, "ear" may be missing, other keys are ignored. Fails with a
// sentence naming the key when a key is missing or holds no known case.
Result<DefaultPlacement, std::string> defaultPlacementFromJson(const nlohmann::json& json);

}  // namespace nimbril
