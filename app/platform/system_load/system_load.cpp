#include "app/platform/system_load/system_load.h"

namespace nimbril {

bool FakeSystemLoad::deliverSnapshot(ProcessSnapshot snapshot) {
    if (waiting.empty()) return false;
    auto done = std::move(waiting.front());
    waiting.erase(waiting.begin());
    done(std::move(snapshot));
    return true;
}

}  // namespace nimbril
