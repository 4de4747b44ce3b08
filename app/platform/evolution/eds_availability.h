#pragma once

#include "app/platform/change_notifier.h"

namespace nimbril {

// Whether Evolution Data Server can answer on this desktop. Where it cannot, its client libraries
// would be loaded for nothing: the store would have no calendars and no task lists anyway.
// Subscribers are told when it may have become able to (its service appeared). Main thread only.
class EdsAvailability : public ChangeNotifier {
public:
    EdsAvailability() = default;
    virtual ~EdsAvailability() = default;
    EdsAvailability(const EdsAvailability&) = delete;
    EdsAvailability& operator=(const EdsAvailability&) = delete;

    virtual bool canAnswer() const = 0;
};

}  // namespace nimbril
