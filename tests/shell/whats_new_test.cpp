#include "tests/shell/shell_fixture.h"

#include "app/runtime/catalog_version.h"
#include "app/shell/whats_new.h"

namespace nimbril::testing {
namespace whats_new_test {

const std::string kChangelog = "https://example.com/docs/changelog/";

class WhatsNewTest : public ShellTest {
protected:
    std::shared_ptr<Shell> shell = makeShell();
};

TEST(CatalogVersionTest, ComparesPartByPart) {
    struct Case {
        std::string version;
        std::optional<std::string> other;
        bool newer;
    };
    const Case cases[] = {
        {"1.3.0", "1.2.0", true}, {"1.2.0", "1.3.0", false},   {"1.2", "1.2.0", false}, {"1.2.1", "1.2", true},
        {"1.10", "1.9", true},    {"1.0", std::nullopt, true}, {"2.x", "2.0", false},   {"", "0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogVersion::isNewer(c.version, c.other), c.newer) << c.version << " " << c.other.value_or("-");
}

TEST_F(WhatsNewTest, TheFirstLaunchShowsNothingAndStoresTheVersion) {
    shell->showWhatsNew("1.3.0", kChangelog);
    scheduler.advance(5);
    EXPECT_TRUE(store.vesks().empty());
    EXPECT_TRUE(notches.hints.empty());
    EXPECT_EQ(defaults.stringValue(WhatsNew::kLastLaunchedKey), "1.3.0");
}

TEST_F(WhatsNewTest, AnUpdatePostsTheCardOnceAndTheHintTwoSecondsLater) {
    defaults.set(WhatsNew::kLastLaunchedKey, std::string("1.2.0"));
    shell->showWhatsNew("1.3.0", kChangelog);
    scheduler.runDue();
    const VeskPtr card = store.vesk("nimbril/whats-new");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->payload.title, "Nimbril 1.3.0");
    EXPECT_EQ(card->payload.subtitle, "Updated just now");
    EXPECT_EQ(card->payload.icon, "sparkles");
    EXPECT_EQ(card->payload.seq, 1);
    EXPECT_EQ(card->payload.url, kChangelog);
    ASSERT_EQ(card->payload.actions.size(), 1u);
    EXPECT_EQ(card->payload.actions[0].id, "whats-new");
    EXPECT_EQ(card->payload.actions[0].label, "What’s New");
    EXPECT_EQ(card->payload.actions[0].url, kChangelog);
    EXPECT_EQ(card->source.id, "nimbril");

    scheduler.advance(1.9);
    EXPECT_TRUE(notches.hints.empty());
    scheduler.advance(0.2);
    EXPECT_EQ(notches.hints, (std::vector<RecordingNotches::Hint>{
                                 {"Updated to Nimbril 1.3.0", std::string("What’s new is at the end of the panel")}}));

    store.remove("nimbril/whats-new");
    shell->showWhatsNew("1.3.0", kChangelog);
    scheduler.advance(5);
    EXPECT_FALSE(store.vesk("nimbril/whats-new"));
    EXPECT_EQ(notches.hints.size(), 1u);
}

TEST_F(WhatsNewTest, AnOlderVersionShowsNothingAndIsStored) {
    defaults.set(WhatsNew::kLastLaunchedKey, std::string("2.0.0"));
    shell->showWhatsNew("1.3.0", kChangelog);
    scheduler.advance(5);
    EXPECT_TRUE(store.vesks().empty());
    EXPECT_TRUE(notches.hints.empty());
    EXPECT_EQ(defaults.stringValue(WhatsNew::kLastLaunchedKey), "1.3.0");
}

TEST_F(WhatsNewTest, WithoutAChangelogOnlyTheHintShows) {
    defaults.set(WhatsNew::kLastLaunchedKey, std::string("1.2.0"));
    shell->showWhatsNew("1.3.0", std::nullopt);
    scheduler.advance(3);
    EXPECT_TRUE(store.vesks().empty());
    EXPECT_EQ(notches.hints, (std::vector<RecordingNotches::Hint>{{"Updated to Nimbril 1.3.0", std::nullopt}}));
}

TEST_F(WhatsNewTest, NoHintOnceTheShellIsGoneOrWithoutAVersion) {
    shell->showWhatsNew("", kChangelog);
    EXPECT_FALSE(defaults.stringValue(WhatsNew::kLastLaunchedKey));
    defaults.set(WhatsNew::kLastLaunchedKey, std::string("1.2.0"));
    shell->showWhatsNew("1.3.0", kChangelog);
    shell.reset();
    scheduler.advance(3);
    EXPECT_TRUE(notches.hints.empty());
}

}  // namespace whats_new_test
}  // namespace nimbril::testing
