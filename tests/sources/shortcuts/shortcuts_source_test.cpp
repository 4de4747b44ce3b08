#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/shortcuts/shortcuts_presenter.h"
#include "app/sources/builtins/shortcuts/shortcuts_source.h"
#include "app/sources/source_context.h"
#include "app/system/preferences_store.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace shortcuts_source_test {

constexpr double kStart = 1'700'000'000;

class ShortcutsSourceTest : public ::testing::Test {
protected:
    ShortcutsSourceTest() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }

    void start() {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.shortcuts", "Shortcuts", "square.2.layers.3d.fill", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.preferenceDefinitions = ShortcutsSource::descriptor().preferences;
        setup.preferences = preferences;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        ShortcutsSource::Commands commands{
            [this](const std::optional<std::string>& folder, ShortcutsCommand::Listed done) {
                listings.push_back({folder, std::move(done)});
            },
            [this](const ShortcutInfo& shortcut, ShortcutsCommand::Ran done) {
                runs.push_back({shortcut, std::move(done)});
            }};
        source =
            std::make_unique<ShortcutsSource>(context, ShortcutsSource::Ports{.commands = std::move(commands),
                                                                              .scheduler = scheduler,
                                                                              .destinations = destinations,
                                                                              .supportFolder = "/nonexistent/support"});
        source->start();
    }

    void setOption(const char* name, std::string value) {
        const auto& definitions = ShortcutsSource::descriptor().preferences;
        for (const auto& definition : definitions)
            if (definition.name == name) preferences->setValue(value, name, "builtin.shortcuts", &definition);
        source->preferenceChanged(name);
    }

    // The last listing answers with these names.
    void answer(std::initializer_list<const char*> names) {
        std::vector<ShortcutInfo> list;
        for (const char* name : names) list.push_back({name, std::nullopt});
        listings.back().second(list);
    }

    // The live cards by key, in the order they were first shown since their last removal.
    std::vector<std::string> shownKeys() const {
        const std::size_t prefix = std::string("builtin.shortcuts/").size();
        std::vector<std::string> keys;
        for (const auto& message : sent) {
            if (const auto* removal = std::get_if<VeskRemove>(&message)) std::erase(keys, removal->id.substr(prefix));
            if (const auto* update = std::get_if<VeskUpdate>(&message)) {
                const std::string key = update->payload.id.substr(prefix);
                if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
            }
        }
        return keys;
    }
    VeskPayload card(const std::string& key) const { return sentCards(sent, "builtin.shortcuts/" + key).back(); }
    std::size_t removals() const {
        return std::count_if(sent.begin(), sent.end(),
                             [](const VeskMessage& m) { return std::holds_alternative<VeskRemove>(m); });
    }
    void press(const std::string& action, const std::string& key) {
        source->perform(action, "builtin.shortcuts/" + key, std::nullopt);
    }

    ManualClock clock{kStart};
    ManualScheduler scheduler{clock};
    RecordingSystemDestinations destinations;
    std::shared_ptr<PreferencesStore> preferences = std::make_shared<PreferencesStore>(
        std::make_shared<MemoryDefaultsStore>(), std::make_shared<MemorySecretsStore>());
    std::vector<VeskMessage> sent;
    std::vector<std::pair<std::optional<std::string>, ShortcutsCommand::Listed>> listings;
    std::vector<std::pair<ShortcutInfo, ShortcutsCommand::Ran>> runs;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<ShortcutsSource> source;
};

TEST_F(ShortcutsSourceTest, WithoutOptionsTheFirstFourGetCards) {
    start();
    answer({"A", "B", "C", "D", "E"});
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"sc-a", "sc-b", "sc-c", "sc-d"}));
    EXPECT_EQ(listings.back().first, std::nullopt);
}

TEST_F(ShortcutsSourceTest, AQuickListingNeverShowsLoadingASlowOneDoes) {
    start();
    scheduler.advance(0.5);
    answer({"A"});
    scheduler.advance(1);
    EXPECT_TRUE(sentCards(sent, "builtin.shortcuts/shortcuts").empty());

    setOption("folder", "Home");
    scheduler.advance(1);
    EXPECT_TRUE(sentCards(sent, "builtin.shortcuts/shortcuts").empty()) << "later listings keep the cards";

    sent.clear();
    source->stop();
    source.reset();
    listings.clear();
    start();
    scheduler.advance(0.7);
    EXPECT_EQ(card("shortcuts").subtitle, "Loading your shortcuts…");
    answer({"A"});
    EXPECT_EQ(shownKeys(), std::vector<std::string>{"sc-a"});
}

TEST_F(ShortcutsSourceTest, NamesChooseUpToEightAndReportTheMissingOnes) {
    start();
    setOption("names", "  lights off, Gone,\nFocus on, lights off");
    answer({"Focus on", "Lights off", "Nap"});
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"sc-lights-off", "sc-focus-on", "shortcuts"}));
    EXPECT_EQ(card("shortcuts").subtitle, "Couldn’t find “Gone”.");

    setOption("names", "Gone, Away");
    answer({"Focus on"});
    EXPECT_EQ(shownKeys(), std::vector<std::string>{"shortcuts"});
    EXPECT_EQ(card("shortcuts").subtitle, "Make one in Shortcuts to run it here.");
}

TEST_F(ShortcutsSourceTest, AFolderOfSpacesCountsAsNone) {
    start();
    setOption("folder", "   ");
    EXPECT_EQ(listings.back().first, std::nullopt);
    answer({});
    EXPECT_EQ(card("shortcuts").subtitle, "Make one in Shortcuts to run it here.");
    setOption("folder", " Home ");
    EXPECT_EQ(listings.back().first, "Home");
    answer({});
    EXPECT_EQ(card("shortcuts").subtitle, "No shortcuts in “Home” yet.");
}

TEST_F(ShortcutsSourceTest, AFailedListingOffersToTryAgain) {
    start();
    listings.back().second(ShortcutsFailure{"Shortcuts didn’t answer. Try again."});
    EXPECT_EQ(card("shortcuts").subtitle, "Couldn’t list your shortcuts. Shortcuts didn’t answer. Try again.");
    press("retry", "shortcuts");
    EXPECT_EQ(listings.size(), 2u);
}

TEST_F(ShortcutsSourceTest, ARunShowsItsOutcomeForTenMinutes) {
    start();
    answer({"Lights off", "Nap"});
    press("run", "sc-lights-off");
    EXPECT_EQ(card("sc-lights-off").subtitle, "Running…");
    press("run", "sc-lights-off");
    EXPECT_EQ(runs.size(), 1u) << "a press while running does nothing";

    clock.advance(3);
    runs[0].second({});
    EXPECT_EQ(card("sc-lights-off").subtitle, "Ran at 10:13\u202FPM");
    EXPECT_EQ(card("sc-lights-off").state, VeskState::Idle);

    press("run", "sc-nap");
    clock.advance(7);
    runs[1].second(ShortcutsFailure{"It broke."});
    EXPECT_EQ(card("sc-nap").subtitle, "Didn’t finish: It broke.");
    EXPECT_EQ(card("sc-nap").state, VeskState::Failure);

    press("run", "sc-nap");
    clock.advance(7);
    runs[2].second({});
    EXPECT_EQ(card("sc-nap").subtitle, "Finished at 10:13\u202FPM");
    EXPECT_EQ(card("sc-nap").state, VeskState::Success);

    const std::size_t before = removals();
    scheduler.advance(ShortcutsPresenter::kOutcomeShown);
    EXPECT_EQ(removals(), before + 2) << "both cards go before they come back plain";
    EXPECT_FALSE(card("sc-nap").subtitle);
    EXPECT_TRUE(source->state().outcomes.empty());
}

TEST_F(ShortcutsSourceTest, AChangedSetRemovesEveryCardFirst) {
    start();
    answer({"A", "B"});
    const std::size_t before = removals();
    source->preferenceChanged("names");
    answer({"A", "B"});
    EXPECT_EQ(removals(), before) << "the same cards stay";
    source->preferenceChanged("names");
    answer({"B", "A"});
    EXPECT_EQ(removals(), before + 2);
    EXPECT_EQ(shownKeys(), (std::vector<std::string>{"sc-b", "sc-a"}));
}

TEST_F(ShortcutsSourceTest, FocusRefreshesOnlyLongAfterAListing) {
    start();
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(listings.size(), 1u) << "no listing finished yet";
    answer({"A"});
    clock.advance(200);
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(listings.size(), 1u);
    clock.advance(200);
    source->demandChanged(SourceDemand::Glanceable);
    EXPECT_EQ(listings.size(), 1u);
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(listings.size(), 2u);
}

TEST_F(ShortcutsSourceTest, AnswersAfterStopAreDropped) {
    start();
    answer({"A"});
    press("run", "sc-a");
    source->preferenceChanged("names");
    source->stop();
    const std::size_t before = sent.size();
    runs[0].second({});
    listings.back().second(std::vector<ShortcutInfo>{});
    EXPECT_EQ(sent.size(), before);
    source.reset();
    runs[0].second({});
}

TEST_F(ShortcutsSourceTest, OpenShortcutsOpensTheFolder) {
    start();
    answer({});
    press("open-shortcuts", "shortcuts");
    EXPECT_EQ(destinations.openedFolders,
              std::vector<std::filesystem::path>{std::filesystem::path("/nonexistent/support/Shortcuts")});
}

}  // namespace shortcuts_source_test
}  // namespace nimbril::testing
