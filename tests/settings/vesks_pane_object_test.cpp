#include <gtest/gtest.h>

#include "app/layout/layout_store.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/render/components/link_opener.h"
#include "app/settings/qt/preference_field_model.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/settings/support/settings_selection.h"
#include "app/settings/support/settings_gallery_samples.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace vesks_pane_object_test {

// The pane's presenter over the settings gallery's sample extensions, one built-in source and a
// layout file.
class VesksPaneObjectTest : public ::testing::Test {
protected:
    VesksPaneObjectTest() {
        SettingsGallerySamples::fillExtensionHost(extensions, 1'000'000, std::nullopt);
        SourceDescriptor clock;
        clock.id = "builtin.clock";
        clock.title = "Clock";
        builtins.items = {clock};
    }
    QStringList headers(const VesksPaneObject& pane) {
        QStringList list;
        for (const QVariant& row : pane.rows()) list << row.toMap().value("header").toString();
        return list;
    }

    // The pane over the extensions and the built-in source, placing in the layout file or not.
    VesksPaneServices servicesWith(bool placing) {
        VesksPaneServices services{.extensions = extensions,
                                   .scheduler = scheduler,
                                   .work = work,
                                   .archives = archives,
                                   .clock = clock,
                                   .webPages = pages,
                                   .builtins = builtins};
        if (placing) services.layouts = layouts;
        return services;
    }

    FixtureExtensionDirectory extensions;
    FixtureBuiltinDirectory builtins;
    testing::TempFolder temp;
    LayoutStore layouts{temp / "layout.json", [] { return NotchLayout{}; }};
    ManualClock clock{1'000'000};
    ManualScheduler scheduler{clock};
    InlineBackgroundWork work;
    const NoZipUnpacker archives;
    SettingsSelection selection;
    RecordingLinkOpener pages;
};

TEST_F(VesksPaneObjectTest, SectionsFollowTheDirectories) {
    struct Case {
        bool withBuiltins;
        bool emptyBuiltins;
        QStringList headers;
    };
    const Case cases[] = {
        {true, false, {"Built-in", "Extensions", "", "", "", ""}},
        {true, true, {"Extensions", "", "", "", ""}},
        {false, false, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        FixtureBuiltinDirectory none;
        VesksPaneServices services = servicesWith(true);
        if (!c.withBuiltins)
            services.builtins = std::nullopt;
        else if (c.emptyBuiltins)
            services.builtins = none;
        VesksPaneObject pane(services, &selection);
        EXPECT_EQ(headers(pane), c.headers);
    }
}

TEST_F(VesksPaneObjectTest, ABuiltinNeedsTheLayoutStoreAndTheBannerNeedsAnUnreadyRuntime) {
    const VesksPaneServices services = servicesWith(false);
    VesksPaneObject pane(services, &selection);
    EXPECT_EQ(pane.selectedID(), "builtin.clock");
    EXPECT_EQ(pane.detailKind(), VesksPaneObject::Empty);
    EXPECT_EQ(pane.rows().at(1).toMap().value("trailing").toInt(), VesksPaneObject::BadgeTrailing);
    EXPECT_EQ(pane.runtimeBanner(), "");
    extensions.error = "Node.js was not found.";
    EXPECT_EQ(pane.runtimeBanner(), "");
    extensions.runtimeReady = false;
    EXPECT_EQ(pane.runtimeBanner(), "Node.js was not found.");
}

TEST_F(VesksPaneObjectTest, PlacementWritesTheLayoutFileOnceAndLabelsFollow) {
    const VesksPaneServices services = servicesWith(true);
    VesksPaneObject pane(services, &selection);
    int notices = 0;
    const Subscription observing = layouts.observe([&] { ++notices; });
    pane.setPanel(true);
    pane.setPanel(true);
    EXPECT_EQ(notices, 1);
    ASSERT_TRUE(std::filesystem::exists(temp / "layout.json"));
    EXPECT_EQ(pane.rows().at(0).toMap().value("placement").toString(), "Panel");
    pane.setEar(1);
    EXPECT_EQ(pane.rows().at(0).toMap().value("placement").toString(), "Left ear \u00B7 Panel");
    EXPECT_EQ(pane.placement().value("ruleLine").toString(), "Always in the notch.");
    LayoutStore reread(temp / "layout.json", [] { return NotchLayout{}; });
    EXPECT_EQ(reread.layout(), layouts.layout());
}

TEST_F(VesksPaneObjectTest, AnExtensionPlacedFirstShowsWhileActiveAsARow) {
    selection.setExtensionID("dev.nimbril.linear");
    const VesksPaneServices services = servicesWith(true);
    VesksPaneObject pane(services, &selection);
    EXPECT_EQ(pane.selectedID(), "dev.nimbril.linear");
    pane.setEar(2);
    pane.setPanel(true);
    EXPECT_EQ(layouts.layout().right.at(0),
              (EarItem{"dev.nimbril.linear", EarRule::WhenActive, ChipStyle::IconAndValue}));
    EXPECT_EQ(layouts.layout().panel.at(0).size, PanelSize::Row);
    // Placed and idle: the row shows where, not the badge. Linear is the last of the five.
    EXPECT_EQ(pane.rows().at(5).toMap().value("id").toString(), "dev.nimbril.linear");
    EXPECT_EQ(pane.rows().at(5).toMap().value("trailing").toInt(), VesksPaneObject::PlacementTrailing);
}

TEST_F(VesksPaneObjectTest, ARequestNotListedYetIsTakenOnceListed) {
    selection.setExtensionID("dev.nimbril.later");
    const VesksPaneServices services = servicesWith(true);
    VesksPaneObject pane(services, &selection);
    EXPECT_EQ(pane.selectedID(), "builtin.clock");
    EXPECT_EQ(selection.extensionID(), "dev.nimbril.later");
    InstalledExtension later;
    later.manifest.id = "dev.nimbril.later";
    later.manifest.title = "Later";
    extensions.items.push_back(later);
    pane.refresh();
    EXPECT_EQ(pane.selectedID(), "dev.nimbril.later");
    EXPECT_EQ(selection.extensionID(), std::nullopt);
}

TEST_F(VesksPaneObjectTest, OnlyAShownPaneHasFieldsAndLeavingCommitsThem) {
    selection.setExtensionID("dev.nimbril.stripe");
    const VesksPaneServices services = servicesWith(true);
    VesksPaneObject pane(services, &selection);
    EXPECT_TRUE(pane.fields().isEmpty());
    pane.setShown(true);
    // The restricted key, the currency and the refunds switch.
    ASSERT_EQ(pane.fields().size(), 3);
    const int before = extensions.preferences.writes;
    EXPECT_FALSE(extensions.hasSecret("apiKey", "dev.nimbril.stripe"));
    qobject_cast<PreferenceFieldModel*>(pane.fields()[0])->setText(" rk_live_sample ");
    EXPECT_EQ(extensions.preferences.writes, before);
    pane.setShown(false);
    EXPECT_TRUE(pane.fields().isEmpty());
    // A key is kept as a secret, never as a plain value.
    EXPECT_TRUE(extensions.hasSecret("apiKey", "dev.nimbril.stripe"));
    EXPECT_EQ(extensions.preferences.writes, before + 1);
}

}  // namespace vesks_pane_object_test
}  // namespace nimbril
