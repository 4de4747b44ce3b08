#include "app/platform/accessibility/portal_color_scheme_setting.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

namespace nimbril {
namespace portal_color_scheme_setting_test {

TEST(PortalColorSchemeSettingTest, OnlyOneMeansDark) {
    struct Case {
        const char* what;
        QVariant value;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {"no preference", QVariant(0u), false},
        {"dark", QVariant(1u), true},
        {"light", QVariant(2u), false},
        {"unknown", QVariant(7u), false},
        {"wrapped once", QVariant::fromValue(QDBusVariant(1u)), true},
        {"wrapped twice", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))), true},
        {"signed", QVariant(1), std::nullopt},
        {"a text", QVariant(QStringLiteral("prefer-dark")), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PortalColorSchemeSetting::isDark(c.value), c.dark) << c.what;
}

TEST(FakeColorSchemeSettingTest, TellsItsObserverOfChangesOnly) {
    FakeColorSchemeSetting setting;
    std::vector<bool> told;
    setting.observe([&told](bool dark) { told.push_back(dark); });
    setting.set(false);
    setting.set(true);
    setting.set(true);
    setting.set(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(setting.prefersDark());
}

}  // namespace portal_color_scheme_setting_test
}  // namespace nimbril
