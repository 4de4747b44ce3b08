#pragma once

#include <functional>

#include "app/platform/evolution/eds_availability.h"
#include "app/platform/subscription.h"

namespace nimbril {

// Whether a lazy port over the data server may load its module now: only once the data server
// can answer, so a desktop without it maps none of its libraries. The availability is asked on
// the first call and again only after it told of a change, since asking may cost a round trip to
// the bus; `appeared` runs then, for the port to tell its own subscribers to ask again. Once the
// answer was yes it stays yes: the loaded module follows the data server itself. Main thread only.
class EdsLoadGate {
public:
    EdsLoadGate(EdsAvailability& availability, std::function<void()> appeared);
    EdsLoadGate(const EdsLoadGate&) = delete;
    EdsLoadGate& operator=(const EdsLoadGate&) = delete;

    bool mayLoad();

private:
    enum class Answer { unasked, absent, present };

    EdsAvailability& m_availability;
    std::function<void()> m_appeared;
    Answer m_answer = Answer::unasked;
    Subscription m_watch;
};

}  // namespace nimbril
