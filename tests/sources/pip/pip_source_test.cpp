#include <gtest/gtest.h>

#include "app/sources/builtins/pip/pip_source.h"
#include "tests/sources/other_cards_host.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace pip_source_test {

// The pet in Berlin, starting at 13:00 there, beside cards other producers post.
class PipSourceTest : public testing::OtherCardsHost {
protected:
    void start() {
        run({PipSource::descriptor(),
             [](std::shared_ptr<SourceContext> context, const SourceServices& services,
                const SourceSupplies&) -> std::unique_ptr<NativeSource> {
                 return std::make_unique<PipSource>(
                     std::move(context), PipSource::Ports{.scheduler = services.scheduler, .events = services.events},
                     Calendar("Europe/Berlin", "en_US"));
             }});
    }

    void postState(const std::string& id, VeskState state, LayoutContent content = messageStatContent()) {
        VeskPayload payload;
        payload.id = "dev.work/" + id;
        payload.title = "Work";
        payload.state = state;
        payload.content = std::move(content);
        post(std::move(payload), kWork);
    }

    void advanceTo(double moment) { scheduler.advance(moment - clock.now()); }

    void pet() {
        const auto card = shown("pip");
        ASSERT_TRUE(card);
        host->perform(card->payload.actions.at(0), *card, std::nullopt);
        settle();
    }

    std::string caption() const {
        const auto card = shown("pip");
        return card && card->payload.subtitle ? *card->payload.subtitle : "";
    }
    std::string icon() const {
        const auto card = shown("pip");
        return card && card->payload.icon ? *card->payload.icon : "";
    }

    const VeskSource kWork{"dev.work", "Work", std::nullopt, std::nullopt};
};

TEST_F(PipSourceTest, StartsCalmWithItsNameAndAPetButton) {
    start();
    const auto card = shown("pip");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->payload.title, "Pip");
    EXPECT_EQ(caption(), "All quiet");
    EXPECT_EQ(icon(), "pixel:pip.calm");
    EXPECT_EQ(card->payload.state, VeskState::Idle);
    EXPECT_EQ(card->payload.content, LayoutContent(messageStatContent()));
    ASSERT_EQ(card->payload.actions.size(), 1u);
    EXPECT_EQ(card->payload.actions[0], VeskAction::button("pet", "Pet", VeskAction::Role::Default, "hand.wave.fill"));
}

TEST_F(PipSourceTest, SleepsAtElevenAndWakesAtSixWithoutAnyCardChanging) {
    // 23:00 in Berlin is 22:00 UTC, 06:00 there is 05:00 UTC.
    const double bedtime = kStart + 10 * 3600;
    const double wake = kStart + 17 * 3600;
    start();
    advanceTo(bedtime - 1);
    EXPECT_EQ(caption(), "All quiet");
    advanceTo(bedtime);
    EXPECT_EQ(caption(), "Napping until morning");
    advanceTo(wake - 1);
    EXPECT_EQ(caption(), "Napping until morning");
    advanceTo(wake);
    EXPECT_EQ(caption(), "All quiet");
}

std::string defaultZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    std::string text;
    zone->getID(id).toUTF8String(text);
    return text;
}

TEST_F(PipSourceTest, TheNightFollowsTheTimeZoneWhenItChanges) {
    const testing::PinnedLocale pinned("en_US", "Europe/Berlin");
    ASSERT_EQ(defaultZone(), "Europe/Berlin");
    run(PipSource::type());
    EXPECT_EQ(caption(), "All quiet");  // 13:00 in Berlin
    // Auckland is thirteen hours ahead in December: 12:00 UTC is 01:00 there, asleep until 06:00.
    testing::PinnedLocale::set("en_US", "Pacific/Auckland");
    ASSERT_EQ(defaultZone(), "Pacific/Auckland");
    events.send(SystemEvent::timeZoneChanged);
    settle();
    EXPECT_EQ(caption(), "Napping until morning");
    advanceTo(kStart + 5 * 3600 - 1);
    EXPECT_EQ(caption(), "Napping until morning");
    advanceTo(kStart + 5 * 3600);
    EXPECT_EQ(caption(), "All quiet");
    // Back west: 17:00 UTC is 09:00 in Los Angeles; its bedtime is 07:00 UTC the next day.
    testing::PinnedLocale::set("en_US", "America/Los_Angeles");
    ASSERT_EQ(defaultZone(), "America/Los_Angeles");
    events.send(SystemEvent::timeZoneChanged);
    settle();
    EXPECT_EQ(caption(), "All quiet");
    advanceTo(kStart + 19 * 3600 - 1);
    EXPECT_EQ(caption(), "All quiet");
    advanceTo(kStart + 19 * 3600);
    EXPECT_EQ(caption(), "Napping until morning");
}

TEST_F(PipSourceTest, AFailureWorriesItForFifteenMinutes) {
    start();
    postState("build", VeskState::Failure);
    EXPECT_EQ(caption(), "Something didn’t work");
    scheduler.advance(900 - 10);
    EXPECT_EQ(caption(), "Something didn’t work");
    scheduler.advance(10);
    EXPECT_EQ(caption(), "All quiet");
}

TEST_F(PipSourceTest, TickingAChecklistsLastItemCheersForThreeMinutes) {
    ChecklistContent list;
    list.items = {{"a", "Milk", true, std::nullopt}, {"b", "Eggs", false, std::nullopt}};
    postState("list", VeskState::Idle, list);
    start();
    list.items[1].done = true;
    postState("list", VeskState::Idle, list);
    EXPECT_EQ(caption(), "That went well!");
    scheduler.advance(180);
    EXPECT_EQ(caption(), "All quiet");
}

TEST_F(PipSourceTest, AChecklistDoneBeforeItStartedIsNotCelebrated) {
    ChecklistContent list;
    list.items = {{"a", "Milk", true, std::nullopt}};
    postState("list", VeskState::Idle, list);
    start();
    postState("list", VeskState::Idle, list);
    EXPECT_EQ(caption(), "All quiet");
}

TEST_F(PipSourceTest, PlayingMusicPutsOnHeadphonesWhateverTheHat) {
    start();
    setOption("hat", std::string("crown"));
    MediaContent song;
    song.title = "Song";
    song.isPlaying = true;
    postState("player", VeskState::Idle, song);
    EXPECT_EQ(caption(), "Listening along");
    EXPECT_EQ(PipLook::parse(icon().substr(6)).look.hat, PipLook::Hat::Headphones);
    song.isPlaying = false;
    postState("player", VeskState::Idle, song);
    EXPECT_EQ(caption(), "All quiet");
    EXPECT_EQ(PipLook::parse(icon().substr(6)).look.hat, PipLook::Hat::Crown);
}

TEST_F(PipSourceTest, PettingShowsLoveForSixSecondsAndAgainRestartsThem) {
    start();
    VeskPayload asking;
    asking.id = "dev.work/question";
    asking.title = "Question";
    asking.state = VeskState::Attention;
    asking.content = messageStatContent();
    asking.actions = {VeskAction::button("yes", "Yes")};
    post(asking, kWork);
    EXPECT_EQ(caption(), "Something needs you");
    pet();
    EXPECT_EQ(caption(), "Happy to see you");
    scheduler.advance(3);
    pet();
    scheduler.advance(4);
    EXPECT_EQ(caption(), "Happy to see you") << "the second pet counts six seconds afresh";
    scheduler.advance(1);
    EXPECT_EQ(caption(), "Something needs you");
}

TEST_F(PipSourceTest, AVoiceChangeResendsAtOnceButNothingNewSendsNothing) {
    start();
    const auto before = sends("pip");
    postState("note", VeskState::Idle);
    setOption("hat", std::string("nothing"));
    EXPECT_EQ(sends("pip"), before);
    setOption("voice", std::string("deadpan"));
    EXPECT_EQ(sends("pip"), before + 1);
    EXPECT_EQ(caption(), "Nothing’s on fire");
    setOption("name", std::string("   "));
    EXPECT_EQ(shown("pip")->payload.title, "Pip");
    EXPECT_EQ(sends("pip"), before + 1);
}

TEST_F(PipSourceTest, WorkKeepsItBusyUntilItStops) {
    start();
    postState("job", VeskState::Running, ProgressContent{});
    EXPECT_EQ(caption(), "Keeping an eye on the work");
    postState("job", VeskState::Idle, ProgressContent{});
    EXPECT_EQ(caption(), "All quiet");
}

TEST_F(PipSourceTest, AStoppedPetWakesNoMore) {
    start();
    host->sync({});
    settle();
    EXPECT_FALSE(shown("pip"));
    scheduler.advance(10 * 3600);
    EXPECT_FALSE(shown("pip"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace pip_source_test
}  // namespace nimbril
