#include "app/runtime/installed_extension.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace installed_extension_test {

using Sample = InstalledExtension::CPUSample;

TEST(InstalledExtensionCPU, TheLastHoursProcessorTime) {
    constexpr double t1000 = 36000;  // 10:00 as seconds
    struct Report {
        double at;
        double total;
        double lastHour;
        std::vector<Sample> kept;
    };
    struct Case {
        const char* name;
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {"the first report counts whole", {{t1000, 250, 250, {{t1000, 250}}}}},
        {"the worked example",
         {{t1000, 100, 100, {{t1000, 100}}},
          {t1000 + 1800, 400, 400, {{t1000, 100}, {t1000 + 1800, 400}}},
          {t1000 + 3900, 900, 800, {{t1000, 100}, {t1000 + 1800, 400}, {t1000 + 3900, 900}}},
          {t1000 + 5460, 1000, 600, {{t1000 + 1800, 400}, {t1000 + 3900, 900}, {t1000 + 5460, 1000}}}}},
        {"a falling total starts a new history",
         {{t1000, 500, 500, {{t1000, 500}}}, {t1000 + 60, 40, 40, {{t1000 + 60, 40}}}}},
        {"an equal total keeps the history",
         {{t1000, 500, 500, {{t1000, 500}}}, {t1000 + 60, 500, 500, {{t1000, 500}, {t1000 + 60, 500}}}}},
        {"a sample exactly an hour old is the baseline",
         {{t1000, 100, 100, {{t1000, 100}}}, {t1000 + 3600, 700, 600, {{t1000, 100}, {t1000 + 3600, 700}}}}},
        {"reports more than an hour apart",
         {{t1000, 100, 100, {{t1000, 100}}},
          {t1000 + 7200, 300, 200, {{t1000, 100}, {t1000 + 7200, 300}}},
          {t1000 + 7300, 350, 250, {{t1000, 100}, {t1000 + 7200, 300}, {t1000 + 7300, 350}}},
          {t1000 + 10800, 500, 200, {{t1000 + 7200, 300}, {t1000 + 7300, 350}, {t1000 + 10800, 500}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledExtension record;
        for (const Report& report : c.reports) {
            record.recordCPU(report.total, report.at);
            EXPECT_DOUBLE_EQ(record.cpuMillisecondsLastHour, report.lastHour) << "at " << report.at;
            EXPECT_EQ(record.cpuSamples, report.kept) << "at " << report.at;
        }
    }
}

TEST(InstalledExtensionCPU, RecordsDifferingOnlyInSamplesDiffer) {
    InstalledExtension a;
    a.recordCPU(100, 10);
    a.recordCPU(100, 20);
    InstalledExtension b;
    b.recordCPU(100, 10);
    ASSERT_EQ(a.cpuMillisecondsLastHour, b.cpuMillisecondsLastHour);
    EXPECT_NE(a, b);
    b.recordCPU(100, 20);
    EXPECT_EQ(a, b);
}

}  // namespace installed_extension_test
}  // namespace nimbril::testing
