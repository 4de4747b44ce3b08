#include "app/platform/evolution/eds_load_gate.h"

namespace nimbril {

EdsLoadGate::EdsLoadGate(EdsAvailability& availability, std::function<void()> appeared)
    : m_availability(availability), m_appeared(std::move(appeared)) {}

bool EdsLoadGate::mayLoad() {
    if (m_answer == Answer::unasked) {
        if (m_availability.canAnswer()) {
            m_answer = Answer::present;
            m_watch.cancel();
        } else {
            m_answer = Answer::absent;
            m_watch = m_availability.subscribe([this] {
                m_answer = Answer::unasked;
                if (m_appeared) m_appeared();
            });
        }
    }
    return m_answer == Answer::present;
}

}  // namespace nimbril
