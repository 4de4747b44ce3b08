#include <gtest/gtest.h>

#include "app/sources/builtins/keepawake/keep_awake_presenter.h"

namespace nimbril {
namespace keep_awake_presenter_test {

using Kind = KeepAwakeCommand::Kind;

// Monday 2 March 2026, 14:00 in Berlin.
constexpr double kNow = 1772456400;
constexpr double kHour = 3600;
const std::string kNarrowSpace = "\xE2\x80\xAF";  // ICU puts it before AM/PM

KeepAwakePresenter presenter() { return KeepAwakePresenter{Calendar("Europe/Berlin", "en_US"), "en_US"}; }

std::vector<std::string> ids(const ShownVesk& card) {
    std::vector<std::string> list;
    for (const auto& action : card.actions) list.push_back(action.id);
    return list;
}

std::vector<std::string> labels(const ShownVesk& card) {
    std::vector<std::string> list;
    for (const auto& action : card.actions) list.push_back(action.label);
    return list;
}

TEST(KeepAwakePresenter, OffCard) {
    const ShownVesk card = presenter().vesk(std::nullopt, std::nullopt, kNow);
    EXPECT_EQ(card.state, VeskState::Idle);
    EXPECT_EQ(card.title, "Keep Awake");
    EXPECT_EQ(card.subtitle, "Sleeps as usual");
    EXPECT_EQ(card.icon, "cup.and.saucer");
    EXPECT_EQ(card.content, LayoutContent(StatContent{TypedValue::text("Off"), {}, {}, {}, {}}));
    EXPECT_TRUE(card.facts.empty());
    EXPECT_EQ(card.short_, std::nullopt);
    EXPECT_EQ(ids(card),
              (std::vector<std::string>{"on", "custom", "for.30", "for.60", "for.120", "for.240", "for.480"}));
    EXPECT_EQ(labels(card), (std::vector<std::string>{"On", "Custom…", "30 min", "1 hr", "2 hr", "4 hr", "8 hr"}));
    EXPECT_EQ(card.actions[0].on, false);
    EXPECT_EQ(card.actions[0].role, VeskAction::Role::Primary);
    EXPECT_EQ(card.actions[0].icon, "power");
    EXPECT_EQ(card.actions[1].input, VeskAction::Input::Text);
    EXPECT_EQ(card.actions[1].placeholder, "2h, 90m or until 6pm");
    EXPECT_EQ(card.actions[1].icon, "keyboard");
    EXPECT_EQ(card.actions[2].quick, true);
}

TEST(KeepAwakePresenter, OnWithoutLimit) {
    const KeepAwakeState state{kNow - kHour, std::nullopt, std::nullopt};
    const ShownVesk card = presenter().vesk(state, std::nullopt, kNow);
    EXPECT_EQ(card.state, VeskState::Running);
    EXPECT_EQ(card.subtitle, "Until you turn it off");
    EXPECT_EQ(card.icon, "cup.and.heat.waves.fill");
    EXPECT_EQ(card.content, LayoutContent(StatContent{TypedValue::text("On"), {}, {}, {}, {}}));
    EXPECT_EQ(card.facts, (std::vector<Fact>{{"On since", TypedValue::date(kNow - kHour)},
                                             {"Lid closed", TypedValue::text("Sleeps as usual")}}));
    EXPECT_EQ(ids(card),
              (std::vector<std::string>{"off", "custom", "for.30", "for.60", "for.120", "for.240", "for.480"}));
    EXPECT_EQ(card.actions[0].on, true);
    EXPECT_EQ(card.actions[0].label, "Off");
}

TEST(KeepAwakePresenter, OnWithALimit) {
    const KeepAwakeState state{kNow - kHour, kNow + 4.5 * kHour, kNow - 60};
    const ShownVesk card = presenter().vesk(state, std::nullopt, kNow);
    EXPECT_EQ(card.state, VeskState::Running);
    EXPECT_EQ(card.subtitle, "Until 6:30" + kNarrowSpace + "PM");
    CountdownContent countdown;
    countdown.target = kNow + 4.5 * kHour;
    countdown.startedAt = kNow - 60;
    countdown.endsAtTarget = true;
    EXPECT_EQ(card.content, LayoutContent(countdown));
    EXPECT_EQ(ids(card), (std::vector<std::string>{"off", "add.60", "custom", "add.30", "add.120", "nolimit"}));
    EXPECT_EQ(labels(card), (std::vector<std::string>{"Off", "+1 hr", "Custom…", "+30 min", "+2 hr", "No limit"}));
    EXPECT_EQ(card.actions[1].quick, std::nullopt);
    EXPECT_EQ(card.actions[3].quick, true);
    EXPECT_EQ(card.actions[5].quick, true);
}

TEST(KeepAwakePresenter, ALimitOnAnotherDayNamesTheDayAndTheCountdownStartsAtSinceWithoutLimitDate) {
    const KeepAwakeState state{kNow - kHour, kNow + 20 * kHour, std::nullopt};
    const ShownVesk card = presenter().vesk(state, std::nullopt, kNow);
    EXPECT_EQ(card.subtitle, "Until Tue 10:00" + kNarrowSpace + "AM");
    EXPECT_EQ(card.content.as<CountdownContent>()->startedAt, kNow - kHour);
}

TEST(KeepAwakePresenter, ANoticeTakesTheSubtitleAndAnExpiredStateIsOff) {
    EXPECT_EQ(presenter().vesk(std::nullopt, "Turned off at 10% battery", kNow).subtitle, "Turned off at 10% battery");
    const KeepAwakeState expired{kNow - kHour, kNow, kNow - kHour};
    EXPECT_EQ(presenter().vesk(expired, std::nullopt, kNow).subtitle, "Sleeps as usual");
}

TEST(KeepAwakePresenter, ButtonIdsAsCommands) {
    const std::pair<const char*, std::optional<KeepAwakeCommand>> cases[] = {
        {"for.30", KeepAwakeCommand::lasting(1800)},
        {"for.480", KeepAwakeCommand::lasting(28800)},
        {"add.60", KeepAwakeCommand::extend(3600)},
        {"on", KeepAwakeCommand::plain(Kind::on)},
        {"off", KeepAwakeCommand::plain(Kind::off)},
        {"nolimit", KeepAwakeCommand::plain(Kind::noLimit)},
        {"for.", std::nullopt},
        {"for.0", std::nullopt},
        {"for.-5", std::nullopt},
        {"for.+5", std::nullopt},
        {"for.1.5", std::nullopt},
        {"for.99999999999999999999", std::nullopt},
        {"add.x", std::nullopt},
        {"custom", std::nullopt},
        {"On", std::nullopt},
    };
    for (const auto& [id, command] : cases) EXPECT_EQ(KeepAwakePresenter::command(id), command) << id;
}

}  // namespace keep_awake_presenter_test
}  // namespace nimbril
