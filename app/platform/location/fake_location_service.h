#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/platform/location/location_service.h"

namespace nimbril {

// A location service for tests: the test sets what it knows and delivers its reports by hand.
// Every request is counted; the check for enabled services is answered when the test says so,
// or at once from answerChecks() when `answersChecksAtOnce` holds.
class FakeLocationService final : public LocationService {
public:
    void checkEnabled(std::function<void(bool)> done) override;
    LocationAccess access() const override { return accessNow; }
    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void requestAccess() override { ++accessRequests; }
    void requestFix() override { ++fixRequests; }
    void stop() override { ++stops; }

    // Answers every waiting check with `enabled`.
    void answerChecks();
    void changeAccess(LocationAccess access);
    // The desktop shows its prompt.
    void prompt();
    void locate(LocationFix fix);
    void fail(bool denied);

    std::size_t pendingChecks() const { return m_checks.size(); }
    bool hasHandlers() const { return static_cast<bool>(m_handlers.located); }

    LocationAccess accessNow = LocationAccess::allowed;
    bool enabled = true;
    int accessRequests = 0;
    int fixRequests = 0;
    int stops = 0;

private:
    Handlers m_handlers;
    std::vector<std::function<void(bool)>> m_checks;
};

}  // namespace nimbril
