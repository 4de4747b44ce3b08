#include "app/platform/location/fake_location_service.h"

namespace nimbril {

void FakeLocationService::checkEnabled(std::function<void(bool)> done) { m_checks.push_back(std::move(done)); }

void FakeLocationService::answerChecks() {
    auto checks = std::move(m_checks);
    m_checks.clear();
    for (auto& check : checks) check(enabled);
}

void FakeLocationService::changeAccess(LocationAccess access) {
    accessNow = access;
    if (auto handler = m_handlers.accessChanged) handler(access);
}

void FakeLocationService::prompt() {
    if (auto handler = m_handlers.prompting) handler();
}

void FakeLocationService::locate(LocationFix fix) {
    if (auto handler = m_handlers.located) handler(fix);
}

void FakeLocationService::fail(bool denied) {
    if (auto handler = m_handlers.failed) handler(denied);
}

}  // namespace nimbril
