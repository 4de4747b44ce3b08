#include <gtest/gtest.h>

#include "app/sources/builtins/shortcuts/shortcuts_presenter.h"

namespace nimbril::testing {
namespace shortcuts_presenter_test {

using Presenter = ShortcutsPresenter;

std::vector<ShortcutInfo> listed(std::initializer_list<const char*> names) {
    std::vector<ShortcutInfo> list;
    for (const char* name : names) list.push_back({name, std::nullopt});
    return list;
}

std::vector<std::string> namesOf(const std::vector<ShortcutInfo>& list) {
    std::vector<std::string> names;
    for (const auto& shortcut : list) names.push_back(shortcut.name);
    return names;
}

TEST(ShortcutsPresenterTest, NamesSplitAtCommasAndLineFeeds) {
    const std::vector<std::string> expected{"Focus on", "Lights off"};
    EXPECT_EQ(Presenter::names("Focus on, Lights off"), expected);
    EXPECT_EQ(Presenter::names("Focus on\n  Lights off \n,\n"), expected);
    EXPECT_TRUE(Presenter::names(" , ").empty());
}

TEST(ShortcutsPresenterTest, SelectsByNamesOrTheFirstOnes) {
    const auto list = listed({"Focus on", "Lights off", "Café", "Nap", "Walk", "Read"});
    EXPECT_EQ(namesOf(Presenter::select(list, {}, 4).chosen),
              (std::vector<std::string>{"Focus on", "Lights off", "Café", "Nap"}));
    const auto chosen = Presenter::select(list, {"  lights OFF ", "Gone", "cafe", "Lights off"}, 8);
    EXPECT_EQ(namesOf(chosen.chosen), (std::vector<std::string>{"Lights off", "Café"}));
    EXPECT_EQ(chosen.missing, std::vector<std::string>{"Gone"});
    EXPECT_EQ(Presenter::select(list, {"Read", "Walk", "Nap"}, 2).chosen.size(), 2u);
}

TEST(ShortcutsPresenterTest, KeysFollowTheIdentifierElseTheNamesSlug) {
    EXPECT_EQ(Presenter::key({"Anything", "0F8C6B1E-3A2D-4C5B-9E8F-1A2B3C4D5E6F"}),
              "sc-0f8c6b1e-3a2d-4c5b-9e8f-1a2b3c4d5e6f");
    EXPECT_EQ(Presenter::key({"Lights Off", std::nullopt}), "sc-lights-off");
    EXPECT_EQ(Presenter::key({"lights  off.", std::nullopt}), Presenter::key({"Lights Off", std::nullopt}));
}

TEST(ShortcutsPresenterTest, NoticesForEachListing) {
    struct Case {
        ShortcutsState state;
        std::string subtitle;
        std::vector<std::string> actions;
    };
    ShortcutsState loading;
    ShortcutsState failed;
    failed.listing = ShortcutsState::Failed{"It broke."};
    ShortcutsState empty;
    empty.listing = ShortcutsState::Loaded{};
    ShortcutsState emptyFolder = empty;
    emptyFolder.folder = "Home";
    const std::vector<Case> cases{
        {loading, "Loading your shortcuts…", {}},
        {failed, "Couldn’t list your shortcuts. It broke.", {"retry"}},
        {empty, "Make one in Shortcuts to run it here.", {"open-shortcuts"}},
        {emptyFolder, "No shortcuts in “Home” yet.", {"open-shortcuts"}},
    };
    for (const Case& tested : cases) {
        const auto cards = Presenter{"UTC", "en_US"}.vesks(tested.state, 0);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].first, "shortcuts");
        EXPECT_EQ(cards[0].second.subtitle, tested.subtitle);
        EXPECT_EQ(cards[0].second.title, "Shortcuts");
        std::vector<std::string> ids;
        for (const auto& action : cards[0].second.actions) ids.push_back(action.id);
        EXPECT_EQ(ids, tested.actions) << tested.subtitle;
    }
}

TEST(ShortcutsPresenterTest, ACardShowsItsRunAndOutcomeForTenMinutes) {
    constexpr double kEnd = 1'700'000'000;  // 22:13:20 UTC
    ShortcutsState state;
    state.listing = ShortcutsState::Loaded{listed({"Lights off", "Nap", "Sync", "Gone"})};
    state.missing = {"Far away", "Other"};
    state.running = {"Gone"};
    state.outcomes["Lights off"] = {kEnd, 3, std::nullopt};
    state.outcomes["Nap"] = {kEnd, 7, std::nullopt};
    state.outcomes["Sync"] = {kEnd, 1, "It broke."};
    const Presenter presenter{"UTC", "en_US"};

    const auto cards = presenter.vesks(state, kEnd + 10);
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0].second.subtitle, "Ran at 10:13\u202FPM");
    EXPECT_EQ(cards[0].second.state, VeskState::Idle);
    EXPECT_EQ(cards[0].second.icon, "lightbulb.fill");
    EXPECT_EQ(cards[0].second.actions.front(),
              VeskAction::button("run", "Run", VeskAction::Role::Default, "play.fill"));
    EXPECT_EQ(cards[1].second.subtitle, "Finished at 10:13\u202FPM");
    EXPECT_EQ(cards[1].second.state, VeskState::Success);
    EXPECT_EQ(cards[2].second.subtitle, "Didn’t finish: It broke.");
    EXPECT_EQ(cards[2].second.state, VeskState::Failure);
    EXPECT_EQ(cards[2].second.actions.front().label, "Try again");
    EXPECT_EQ(cards[3].second.subtitle, "Running…");
    EXPECT_EQ(cards[3].second.icon, "hourglass");
    EXPECT_TRUE(cards[3].second.actions.empty());
    EXPECT_EQ(cards[4].second.subtitle, "Couldn’t find “Far away”, “Other”.");

    const auto later = presenter.vesks(state, kEnd + Presenter::kOutcomeShown);
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_FALSE(later[at].second.subtitle) << at;
        EXPECT_EQ(later[at].second.state, VeskState::Idle);
    }
}

}  // namespace shortcuts_presenter_test
}  // namespace nimbril::testing
