#pragma once

namespace nimbril {

// How many windows need the application in front; shared by every window and the updater.
class AppActivation {
public:
    void take() { ++m_count; }
    // Never below zero.
    void release() {
        if (m_count > 0) --m_count;
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

}  // namespace nimbril
