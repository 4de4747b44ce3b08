#include "app/platform/system_events/host_time_zone.h"

#include "tests/platform/system_events_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace nimbril {
namespace {

using testing::CurrentZone;

// Sets TZ for one test and puts the previous value back.
class HostZone {
public:
    explicit HostZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", zone, 1);
    }
    ~HostZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_previous;
};

TEST(HostTimeZoneTest, TheHostsZoneBecomesCurrentForTheCLibraryAndIcuOnceOnly) {
    CurrentZone keep("UTC");
    HostZone host("Asia/Tokyo");
    EXPECT_TRUE(adoptHostTimeZone());
    EXPECT_EQ(CurrentZone::id(), "Asia/Tokyo");
    std::time_t noon = 12 * 3600;
    std::tm local{};
    ::localtime_r(&noon, &local);
    EXPECT_EQ(local.tm_hour, 21) << "the C library reads the new zone too";
    EXPECT_FALSE(adoptHostTimeZone()) << "no change the second time";
}

}  // namespace
}  // namespace nimbril
