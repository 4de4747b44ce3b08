// A test program's main that tells CTest when it tested nothing: every test skipped (say, a service
// it needs could not start) exits with 77, which the test's SKIP_RETURN_CODE reads as skipped,
// never as passed.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (failed == 0 && unit.test_to_run_count() > 0 && unit.skipped_test_count() == unit.test_to_run_count()) return 77;
    return failed;
}
