#pragma once
// Qt hears of screens coming, going and changing size through RandR on its own connection.

#include <functional>

class QObject;

namespace nimbril {

// Calls `changed` on the main thread after any screen came, went, or changed its geometry or
// work area; ends with `context`.
void followQtScreenChanges(QObject& context, std::function<void()> changed);

}  // namespace nimbril
