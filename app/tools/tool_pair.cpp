#include "app/tools/tool_pair.h"

#include "app/platform/random/secure_random.h"

namespace nimbril {

std::string ToolPair::freshID() { return makeUUID(); }

}  // namespace nimbril
