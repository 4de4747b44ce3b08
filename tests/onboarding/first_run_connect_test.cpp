// The onboarding's answers to the connect step: the sales pick's store, the preferences a pick
// asks for, whether it still waits for them, its service's name and trouble, and the way of
// granting access that applies.

#include "app/onboarding/first_run/first_run.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_run_connect_test {

using testing_first_run::FirstRunWorld;
using ID = FirstRunPick::ID;
using Kind = PreferenceDefinition::Kind;

PreferenceDefinition option(std::string name, std::string title, Kind type = Kind::textfield,
                            std::optional<bool> required = std::nullopt) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.title = std::move(title);
    definition.type = type;
    definition.required = required;
    return definition;
}

ServiceAccess::Way way(std::string title, std::optional<std::string> uses) {
    return ServiceAccess::Way{std::move(title), "you", "Admins see nothing.", std::nullopt, std::move(uses)};
}

class FirstRunConnectTest : public ::testing::Test {
protected:
    FirstRunWorld world;
    std::unique_ptr<FirstRun> run;

    FirstRunPick sales() const { return *run->pick(ID::stripe); }
    void make() { run = world.make({}, true); }
};

TEST_F(FirstRunConnectTest, ChoosingAStoreSwapsItIntoTheSalesPickWithItsRequiredOptions) {
    world.install("dev.nimbril.paddle", "Paddle",
                  {option("vendor", "Vendor", Kind::textfield, true), option("sandbox", "Sandbox", Kind::checkbox),
                   option("apiKey", "API key", Kind::password, true), option("note", "Note", Kind::textfield, false)});
    make();
    run->setEditingSettings(true);
    run->choose("dev.nimbril.paddle");
    EXPECT_TRUE(run->storeChosen());
    EXPECT_FALSE(run->isEditingSettings());
    EXPECT_EQ(sales().sources, std::vector<std::string>{"dev.nimbril.paddle"});
    EXPECT_EQ(sales().need, FirstRunPick::Need::preferences({"vendor", "apiKey"})) << "required ones, manifest order";
    EXPECT_EQ(sales().icon, "banknote.fill");
    EXPECT_EQ(sales().title, "Sales") << "the title never changes";
}

TEST_F(FirstRunConnectTest, AStoreThatIsNotInstalledChangesNothing) {
    make();
    const FirstRunPick before = sales();
    run->choose("dev.nimbril.polar");
    EXPECT_FALSE(run->storeChosen());
    EXPECT_EQ(sales(), before);
}

TEST_F(FirstRunConnectTest, AStoreWithoutRequiredOptionsAsksForNothing) {
    world.install("dev.nimbril.gumroad", "Gumroad", {option("token", "Token")});
    make();
    run->choose("dev.nimbril.gumroad");
    EXPECT_EQ(sales().need, FirstRunPick::Need::preferences({}));
    EXPECT_TRUE(run->preferences(sales()).empty());
}

TEST_F(FirstRunConnectTest, AnotherStoreTakesTheCardOutAndKeepsThePickChosen) {
    world.install("dev.nimbril.polar", "Polar", {option("token", "Token", Kind::password, true)});
    make();
    run->toggle(ID::stripe);
    run->choose("dev.nimbril.polar");
    run->place({"dev.nimbril.polar"});
    ASSERT_TRUE(run->layout().placedKeys().contains("dev.nimbril.polar"));
    run->setEditingSettings(true);
    run->chooseAnotherStore();
    EXPECT_FALSE(run->storeChosen());
    EXPECT_FALSE(run->isEditingSettings());
    EXPECT_FALSE(run->layout().placedKeys().contains("dev.nimbril.polar"));
    EXPECT_EQ(sales().icon, "creditcard.fill");
    EXPECT_EQ(sales().sources, std::vector<std::string>{"dev.nimbril.polar"}) << "kept until another is chosen";
    EXPECT_TRUE(run->chosen().contains(ID::stripe));
}

TEST_F(FirstRunConnectTest, StoreNamesAreManifestTitlesElseTheID) {
    world.install("dev.nimbril.shopify", "Shopify");
    make();
    EXPECT_EQ(run->storeName("dev.nimbril.shopify"), "Shopify");
    EXPECT_EQ(run->storeName("dev.nimbril.dodo"), "dev.nimbril.dodo");
}

TEST_F(FirstRunConnectTest, PreferencesAreTheAskedOnesInManifestOrder) {
    world.install("dev.nimbril.vercel", "Vercel",
                  {option("team", "Team"), option("token", "Token", Kind::password), option("other", "Other")});
    make();
    FirstRunPick pick = *run->pick(ID::vercel);
    pick.need = FirstRunPick::Need::preferences({"token", "team"});
    const auto asked = run->preferences(pick);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].name, "team");
    EXPECT_EQ(asked[1].name, "token");
    pick.need = FirstRunPick::Need::vesk();
    EXPECT_TRUE(run->preferences(pick).empty()) << "only a preferences need asks";
}

TEST_F(FirstRunConnectTest, APickWhoseExtensionIsMissingAsksForNothingAndWaitsWithoutAnAlternative) {
    make();
    const FirstRunPick vercel = *run->pick(ID::vercel);
    EXPECT_TRUE(run->preferences(vercel).empty());
    EXPECT_TRUE(run->isAwaitingEntry(vercel));
    EXPECT_EQ(run->serviceName(vercel), "Deploys") << "the pick's own title";
    EXPECT_EQ(run->trouble(vercel), std::nullopt);
}

struct AwaitCase {
    const char* name;
    std::optional<PreferenceValue> token;
    bool awaits;
};

class AwaitingEntryTest : public ::testing::TestWithParam<AwaitCase> {};

TEST_P(AwaitingEntryTest, OnlyANonEmptyStoredTextEndsTheWait) {
    FirstRunWorld world;
    world.install("dev.nimbril.vercel", "Vercel", {option("token", "Token", Kind::password)});
    if (GetParam().token) world.extensions.values[{"dev.nimbril.vercel", "token"}] = *GetParam().token;
    const auto run = world.make({}, true);
    EXPECT_EQ(run->isAwaitingEntry(*run->pick(ID::vercel)), GetParam().awaits);
}

INSTANTIATE_TEST_SUITE_P(Cases, AwaitingEntryTest,
                         ::testing::Values(AwaitCase{"nothing", std::nullopt, true},
                                         AwaitCase{"empty", PreferenceValue(std::string()), true},
                                         AwaitCase{"flag", PreferenceValue(true), true},
                                         AwaitCase{"number", PreferenceValue(4.0), true},
                                         AwaitCase{"text", PreferenceValue(std::string("abc")), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstRunConnectTest, AnAlternativeStopsTheWaitOnlyWhenAllItsValuesAreStored) {
    world.install("dev.nimbril.markets", "Markets", {option("symbols", "Symbols")});
    make();
    const FirstRunPick markets = *run->pick(ID::markets);
    ASSERT_TRUE(markets.instead);
    EXPECT_TRUE(run->isAwaitingEntry(markets));
    world.extensions.values[{"dev.nimbril.markets", "from"}] = std::string("typed");
    EXPECT_TRUE(run->isAwaitingEntry(markets));
    world.extensions.values[{"dev.nimbril.markets", "from"}] = std::string("stocks");
    EXPECT_FALSE(run->isAwaitingEntry(markets));
}

TEST_F(FirstRunConnectTest, TroubleIsTheCrashElseTheLastError) {
    auto& extension = world.install("dev.nimbril.vercel", "Vercel");
    make();
    const FirstRunPick vercel = *run->pick(ID::vercel);
    EXPECT_EQ(run->serviceName(vercel), "Vercel");
    EXPECT_EQ(run->trouble(vercel), std::nullopt);
    extension.lastError = "Token rejected.";
    EXPECT_EQ(run->trouble(vercel), "Token rejected.");
    extension.status = InstalledExtension::Crashed{"It stopped."};
    EXPECT_EQ(run->trouble(vercel), "It stopped.");
}

TEST_F(FirstRunConnectTest, TheSalesPickHasNoAccessBeforeAStoreIsChosen) {
    auto& stripe = world.install("dev.nimbril.stripe", "Stripe", {option("apiKey", "API key", Kind::password, true)});
    stripe.manifest.access = ServiceAccess{"Sales", std::nullopt, {way("Key", "apiKey")}, std::nullopt};
    make();
    EXPECT_EQ(run->access(sales()), std::nullopt);
    run->choose("dev.nimbril.stripe");
    ASSERT_TRUE(run->access(sales()));
    EXPECT_EQ(run->access(sales())->title, "Key");
}

TEST_F(FirstRunConnectTest, ABuiltinSourceGivesItsFirstWay) {
    SourceDescriptor weather;
    weather.id = "builtin.weather";
    world.builtinSources["builtin.weather"] = weather;
    make();
    const FirstRunPick pick = *run->pick(ID::weather);
    EXPECT_EQ(run->access(pick), std::nullopt) << "no access description";
    world.builtinSources["builtin.weather"].access =
        ServiceAccess{"Weather", std::nullopt, {way("First", "oauth.x"), way("Second", std::nullopt)}, std::nullopt};
    ASSERT_TRUE(run->access(pick));
    EXPECT_EQ(run->access(pick)->title, "First");
}

struct WayCase {
    const char* name;
    std::vector<ServiceAccess::Way> ways;
    std::optional<std::string> plan;  // the stored "plan" option
    std::optional<std::string> expected;
};

class AccessWayTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(AccessWayTest, TheConditionThenThePasswordThenOAuthThenSecretThenTheFirst) {
    FirstRunWorld world;
    auto& vercel = world.install("dev.nimbril.vercel", "Vercel",
                                 {option("token", "Token", Kind::password), option("plan", "Plan", Kind::dropdown)});
    vercel.manifest.preferences->back().defaultValue = std::string("hobby");
    vercel.manifest.access = ServiceAccess{"Deploys", std::nullopt, GetParam().ways, std::nullopt};
    if (GetParam().plan) world.extensions.values[{"dev.nimbril.vercel", "plan"}] = *GetParam().plan;
    const auto run = world.make({}, true);
    FirstRunPick pick = *run->pick(ID::vercel);
    pick.need = FirstRunPick::Need::preferences({"token"});
    const auto found = run->access(pick);
    EXPECT_EQ(found ? std::optional<std::string>(found->title) : std::nullopt, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessWayTest,
    ::testing::Values(
        WayCase{"none", {}, std::nullopt, std::nullopt},
        WayCase{"passwordBeatsOAuth", {way("Sign in", "oauth.vercel"), way("Token", "token")}, std::nullopt, "Token"},
        WayCase{"conditionFirst",
                {way("Sign in", "oauth.vercel"), way("Token", "token"), way("Team", "plan=team")},
                "team",
                "Team"},
        WayCase{"defaultOptionValue", {way("Token", "token"), way("Hobby", "plan=hobby")}, std::nullopt, "Hobby"},
        WayCase{"passwordFallsBackToTheFirst",
                {way("Plain", "other"), way("Secret", "secret.x"), way("OAuth", "oauth.x")},
                std::nullopt,
                "Plain"},
        WayCase{
            "firstWithoutPasswordMatch", {way("Plain", std::nullopt), way("OAuth", "oauth.x")}, std::nullopt, "Plain"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunConnectOrder, WithoutAPasswordOAuthComesBeforeSecretBeforeTheFirst) {
    for (const auto& [ways, expected] : std::vector<std::pair<std::vector<ServiceAccess::Way>, std::string>>{
             {{way("Plain", "other"), way("Secret", "secret.x"), way("OAuth", "oauth.x")}, "OAuth"},
             {{way("Plain", "other"), way("Secret", "secret.x")}, "Secret"},
             {{way("Plain", "other"), way("More", "more")}, "Plain"}}) {
        FirstRunWorld world;
        auto& linear = world.install("dev.nimbril.linear", "Linear");
        linear.manifest.access = ServiceAccess{"Issues", std::nullopt, ways, std::nullopt};
        const auto run = world.make({}, true);
        const auto found = run->access(*run->pick(ID::linear));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->title, expected);
    }
}

}  // namespace first_run_connect_test
}  // namespace nimbril
