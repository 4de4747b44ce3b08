#include "app/platform/system_events/host_time_zone.h"

#include "tests/platform/system_events_test_support.h"

#include <gtest/gtest.h>

#include <ctime>

namespace nimbril {
namespace host_time_zone_test {

using testing::CurrentZone;
using testing::HostZone;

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

}  // namespace host_time_zone_test
}  // namespace nimbril
