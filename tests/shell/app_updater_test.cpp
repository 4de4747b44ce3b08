#include <gtest/gtest.h>

#include <unicode/calendar.h>

#include <optional>
#include <string>
#include <vector>

#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/shell/app_updater.h"

namespace nimbril {
namespace app_updater_test {

struct ConfigurationCase {
    const char* feed;
    const char* key;
    std::optional<std::string> identifier;
    std::optional<std::string> profile;
    bool configured;
};

UpdateConfiguration configuration(const ConfigurationCase& c) {
    UpdateConfiguration values{{AppUpdater::kFeedKey, c.feed}, {AppUpdater::kPublicKeyKey, c.key}};
    if (c.identifier) values[AppUpdater::kIdentifierKey] = *c.identifier;
    return values;
}

TEST(AppUpdaterTest, OnlyASecureFeedWithAKeyIsConfigured) {
    const std::vector<ConfigurationCase> cases = {
        {"https://updates.example.com/feed.xml", "key", std::nullopt, std::nullopt, true},
        {"http://localhost:8080/feed.xml", "key", std::nullopt, std::nullopt, true},
        {"http://127.0.0.1/feed.xml", "key", std::nullopt, std::nullopt, true},
        {"http://updates.example.com/feed.xml", "key", std::nullopt, std::nullopt, false},
        {"http://localhost.example.com/feed.xml", "key", std::nullopt, std::nullopt, false},
        {"ftp://localhost/feed.xml", "key", std::nullopt, std::nullopt, false},
        {"updates.example.com/feed.xml", "key", std::nullopt, std::nullopt, false},
        {"https://updates.example.com/feed.xml", "", std::nullopt, std::nullopt, false},
        {"https://updates.example.com/feed.xml", "key", "app.nimbril.mac", "work", false},
        {"https://updates.example.com/feed.xml", "key", "app.nimbril.mac.work", "work", true},
        {"https://updates.example.com/feed.xml", "key", std::nullopt, "work", true},
    };
    for (const ConfigurationCase& c : cases)
        EXPECT_EQ(AppUpdater::isConfigured(configuration(c), c.profile), c.configured) << c.feed << " " << c.key;
    EXPECT_FALSE(AppUpdater::isConfigured(std::nullopt, std::nullopt));
    EXPECT_FALSE(AppUpdater::isConfigured(UpdateConfiguration{}, std::nullopt));
}

class AppUpdaterStoreTest : public ::testing::Test {
protected:
    ManualClock clock{1'700'000'000};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler};
    AppActivation activation;
    AppUpdater updater{store, clock, activation, "2.0"};
    // A case that reads the hints connects its own.
    void SetUp() override {
        updater.onShowHint = [](const std::string&, const std::optional<std::string>&) {};
    }
};

TEST_F(AppUpdaterStoreTest, ThisBuildHasNoFrameworkSoNothingStarts) {
    updater.start(std::nullopt);
    EXPECT_FALSE(updater.isStarted());
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_FALSE(updater.isRelaunching());
}

TEST_F(AppUpdaterStoreTest, TwoFindsLeaveOneReminderWithTheLaterSequence) {
    std::vector<std::pair<std::string, std::optional<std::string>>> hints;
    updater.onShowHint = [&hints](const std::string& text, const std::optional<std::string>& detail) {
        hints.emplace_back(text, detail);
    };
    updater.showReminder("2.1");
    clock.advance(60);
    updater.showReminder("2.1");
    scheduler.advance(2);
    const VeskPtr card = store.vesk(AppUpdater::kReminderID);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->payload.title, "Nimbril 2.1 is out");
    EXPECT_EQ(card->payload.subtitle, "You have 2.0");
    EXPECT_EQ(card->payload.seq, 2);
    ASSERT_EQ(card->payload.actions.size(), 1u);
    EXPECT_EQ(card->payload.actions[0].label, "Update…");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0], std::make_pair(std::string("Nimbril 2.1 is out"),
                                       std::optional<std::string>("It’s waiting at the end of the panel")));
}

TEST_F(AppUpdaterStoreTest, AttentionTwiceHoldsOnceAndTheFinishReleasesAndClears) {
    updater.showReminder("2.1");
    scheduler.advance(2);
    updater.attentionReceived();
    updater.attentionReceived();
    EXPECT_EQ(activation.count(), 1);
    scheduler.advance(2);
    EXPECT_FALSE(store.vesk(AppUpdater::kReminderID));
    updater.finished();
    EXPECT_EQ(activation.count(), 0);
    updater.finished();
    EXPECT_EQ(activation.count(), 0);
}

}  // namespace app_updater_test
}  // namespace nimbril
