#pragma once

namespace nimbril {

// The live views a surface tool may show in place of its form; the views draw each their own way.
enum class ToolSurface { mirror, teleprompter };

}  // namespace nimbril
