#include "app/notch/peek/peek_model.h"

#include <gtest/gtest.h>

#include "app/design/formatting.h"
#include "app/model/list_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril {
namespace peek_model_test {

using Detail = PeekModel::Detail;
using Lead = PeekModel::Lead;
using Role = VeskAction::Role;
using std::nullopt;

constexpr double kNow = 1'800'000'000;

Vesk cardWith(LayoutContent content, VeskState state = VeskState::Running,
              std::optional<std::string> subtitle = nullopt) {
    Vesk card;
    card.payload.id = "ci/build";
    card.payload.title = "Build";
    card.payload.state = state;
    card.payload.subtitle = std::move(subtitle);
    card.payload.content = std::move(content);
    card.source.id = "ci";
    card.source.title = "CI";
    card.source.icon = "hammer";
    card.source.color = IconTint::Blue;
    return card;
}

PeekModel peek(const Vesk& card, std::optional<std::string> itemID = nullopt, const NotchLayout& layout = {},
               const Vesk* pip = nullptr) {
    return PeekModel::make(card, itemID, layout, {}, pip, kNow);
}

VeskAction action(std::string id, Role role = Role::Default) { return VeskAction::button(id, id, role); }

ListContent listOf(std::vector<ListItem> items) {
    ListContent list;
    list.items = std::move(items);
    return list;
}

TEST(PeekModelTest, UnknownItemsGiveTheCardPeek) {
    ListItem item;
    item.id = "a";
    item.title = "Item A";
    const Vesk list = cardWith(listOf({item}));
    EXPECT_EQ(peek(list, "b"), peek(list));
    EXPECT_EQ(peek(list, "a").headline, "Item A");
    const Vesk clips = cardWith(ClipsContent{});
    EXPECT_EQ(peek(clips, "a"), peek(clips));
}

TEST(PeekModelTest, AnItemStateOverridesTheCard) {
    ListItem item;
    item.id = "a";
    item.title = "Deploy";
    item.actions = {action("retry"), action("skip")};
    const Vesk plain = cardWith(listOf({item}), VeskState::Attention);
    EXPECT_EQ(peek(plain, "a").status->text, "Needs you");
    item.state = VeskState::Failure;
    const PeekModel failed = peek(cardWith(listOf({item}), VeskState::Attention), "a");
    EXPECT_EQ(failed.status->text, "Failed");
    EXPECT_EQ(failed.secondary, nullopt);  // buttons follow the item's state
}

TEST(PeekModelTest, EmptyTitlesFallBack) {
    Vesk card = cardWith(ListContent{});
    card.payload.title = " \n";
    EXPECT_EQ(peek(card).headline, "CI");
    card.payload.title = "Build";
    card.source.title = "\t";
    EXPECT_EQ(peek(card).source.name, "Build");
    card.payload.title = "";
    const PeekModel both = peek(card);
    EXPECT_EQ(both.source.name, "");
    EXPECT_EQ(both.headline, "");
}

TEST(PeekModelTest, TintFromTheLayoutThenTheSource) {
    const Vesk card = cardWith(ListContent{});
    struct Case {
        std::map<std::string, VeskAppearance> appearance;
        std::optional<IconTint> tint;
    };
    const Case cases[] = {
        {{}, IconTint::Blue},
        {{{"ci", {IconTint::Red, nullopt, true}}}, IconTint::Red},
        {{{"ci", {IconTint::Red, nullopt, true}}, {"ci/build", {IconTint::Green, nullopt, true}}}, IconTint::Green},
        {{{"ci", {IconTint::Red, nullopt, true}}, {"ci/build", {nullopt, "Label", true}}}, IconTint::Red},
    };
    for (const Case& c : cases) {
        NotchLayout layout;
        layout.appearance = c.appearance;
        EXPECT_EQ(peek(card, nullopt, layout).source.tint, c.tint);
    }
}

TEST(PeekModelTest, SourceIconFallsBack) {
    Vesk card = cardWith(ListContent{});
    card.payload.icon = "doc";
    EXPECT_EQ(peek(card).source.icon, "hammer");
    card.source.icon = nullopt;
    EXPECT_EQ(peek(card).source.icon, "doc");
    card.payload.icon = nullopt;
    EXPECT_EQ(peek(card).source.icon, "circle.fill");
}

TEST(PeekModelTest, ButtonChoice) {
    VeskAction quick = action("quick");
    quick.quick = true;
    VeskAction confirming = action("confirm");
    confirming.confirm = true;
    const VeskAction destroy = action("delete", Role::Destructive);
    const VeskAction plain = action("plain");
    VeskAction link = action("link");
    link.url = "https://example.com";
    VeskAction copy = action("copy");
    copy.copy = "text";
    VeskAction reply = action("reply");
    reply.input = VeskAction::Input::Text;

    using Buttons = PeekModel::Buttons;
    struct Case {
        const char* name;
        std::vector<VeskAction> actions;
        VeskState state;
        bool choices;
        Buttons buttons;
    };
    const Case cases[] = {
        {"plain first", {quick, destroy, confirming, plain}, VeskState::Running, false, {plain, nullopt}},
        {"confirming over destructive", {destroy, confirming}, VeskState::Running, false, {confirming, nullopt}},
        {"only destructive", {destroy, destroy}, VeskState::Attention, true, {}},
        {"only quick", {quick}, VeskState::Attention, true, {}},
        {"choices", {plain, confirming}, VeskState::Attention, true, {plain, confirming}},
        {"no choices", {plain, confirming}, VeskState::Attention, false, {plain, nullopt}},
        {"destructive second", {plain, confirming, destroy}, VeskState::Attention, false, {plain, destroy}},
        {"destructive before choices", {plain, confirming, destroy}, VeskState::Attention, true, {plain, destroy}},
        {"no link, copy or reply", {plain, link, copy, reply}, VeskState::Attention, true, {plain, nullopt}},
        {"reply may lead", {reply, plain}, VeskState::Attention, true, {reply, plain}},
        {"running shows one", {plain, destroy}, VeskState::Running, true, {plain, nullopt}},
        {"success shows one", {plain, confirming}, VeskState::Success, true, {plain, nullopt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeekModel::buttons(c.actions, c.state, c.choices), c.buttons) << c.name;
    }
}

TEST(PeekModelTest, ChoicesOnlyForCardsPostedOverHttp) {
    Vesk card = cardWith(ListContent{}, VeskState::Attention);
    card.payload.actions = {action("yes"), action("no")};
    EXPECT_EQ(peek(card).secondary, nullopt);
    card.source.id = "webhook";
    EXPECT_EQ(peek(card).secondary, action("no"));
}

TEST(PeekModelTest, WaitingAgentAndQuestion) {
    SessionContent session;
    session.startedAt = kNow - 60;
    const PeekModel waiting = peek(cardWith(session, VeskState::Attention, "Which branch should I use?"));
    EXPECT_EQ(waiting.headline, "Which branch should I use?");
    EXPECT_EQ(waiting.detail, Detail::text("in Build"));

    const PeekModel asking = peek(cardWith(session, VeskState::Attention, "Allow running: `npm test`"));
    EXPECT_EQ(asking.headline, "Allow running");
    EXPECT_EQ(asking.detail, Detail::code("npm test", "in Build"));

    const PeekModel bare = peek(cardWith(ListContent{}, VeskState::Attention, "`make`"));
    EXPECT_EQ(bare.headline, "Build");
    EXPECT_EQ(bare.detail, Detail::code("make", nullopt));
}

TEST(PeekModelTest, FinishedSession) {
    SessionContent session;
    session.startedAt = kNow - 95;
    const PeekModel done = peek(cardWith(session, VeskState::Success, "Refactor"));
    EXPECT_EQ(done.headline, "Build is done");
    EXPECT_EQ(done.lead, (Lead{Lead::Mark{VeskState::Success}}));
    EXPECT_EQ(done.detail, Detail::text("Refactor · " + Formatting::duration(95, Formatting::Density::regular)));

    session.startedAt = kNow - 0.5;
    EXPECT_EQ(peek(cardWith(session, VeskState::Success)).detail, Detail::none());

    Vesk pet = cardWith(ListContent{});
    pet.payload.id = "pet/pip";
    pet.source.id = "pet";
    pet.payload.icon = "hare";
    NotchLayout layout;
    layout.appearance["pet"] = {IconTint::Pink, nullopt, true};
    EXPECT_EQ(peek(cardWith(session, VeskState::Success), nullopt, layout, &pet).lead,
              (Lead{Lead::Pip{"hare", IconTint::Pink}}));
}

TEST(PeekModelTest, StatFigure) {
    StatContent stat;
    stat.value = TypedValue::number(42);
    stat.reference = TypedValue::number(40);
    stat.series = std::vector<double>{1, 2};
    const std::string figure = Formatting::string(stat.value, Formatting::Density::regular);

    const PeekModel alone = peek(cardWith(stat, VeskState::Running, figure));
    EXPECT_EQ(alone.lead, (Lead{Lead::Number{figure, nullopt}}));
    EXPECT_EQ(alone.headline, "Build");
    EXPECT_EQ(alone.detail, Detail::none());
    EXPECT_EQ(alone.seriesTone, Tone::Positive);

    const PeekModel split = peek(cardWith(stat, VeskState::Running, figure + " · open · today · mine"));
    EXPECT_EQ(split.lead, (Lead{Lead::Number{figure, "Build"}}));
    EXPECT_EQ(split.headline, "open");
    EXPECT_EQ(split.detail, Detail::text("today · mine"));
    EXPECT_EQ(split.series, (std::vector<double>{1, 2}));

    stat.upIsGood = false;
    EXPECT_EQ(peek(cardWith(stat, VeskState::Running, "a · b")).detail, Detail::none());
    EXPECT_EQ(peek(cardWith(stat)).seriesTone, Tone::Critical);
}

TEST(PeekModelTest, MoneyOutcome) {
    StatContent stat;
    stat.value = TypedValue::currency(-12, "EUR");
    stat.series = std::vector<double>{3, 1};
    const PeekModel lost = peek(cardWith(stat, VeskState::Failure, "Budget"));
    EXPECT_EQ(lost.lead,
              (Lead{Lead::Amount{Formatting::string(stat.value, Formatting::Density::regular), Tone::Critical}}));
    EXPECT_EQ(lost.detail, Detail::text("Budget"));
    EXPECT_EQ(lost.series, (std::vector<double>{3, 1}));
    EXPECT_EQ(lost.seriesTone, Tone::Critical);

    ListItem refund;
    refund.id = "r";
    refund.title = "Refund";
    refund.value = TypedValue::currency(30, "EUR");
    refund.subtitle = " Shop ";
    Vesk card = cardWith(listOf({refund}), VeskState::Success);
    StatContent sibling;
    sibling.value = TypedValue::currency(100, "EUR");
    Vesk balance = cardWith(sibling);
    balance.payload.id = "ci/balance";
    balance.payload.title = "Balance";
    const PeekModel item = PeekModel::make(card, "r", {}, {balance}, nullptr, kNow);
    EXPECT_EQ(
        item.lead,
        (Lead{Lead::Amount{"+" + Formatting::string(*refund.value, Formatting::Density::regular), Tone::Positive}}));
    EXPECT_EQ(item.detail, Detail::text("Shop"));
    ASSERT_TRUE(item.aside);
    EXPECT_EQ(item.aside->caption, "Balance");
}

TEST(PeekModelTest, DetailLosesARepeatedStatus) {
    EXPECT_EQ(peek(cardWith(ListContent{}, VeskState::Failure, "failed · step 3")).detail, Detail::text("step 3"));
    EXPECT_EQ(peek(cardWith(ListContent{}, VeskState::Failure, "Failed")).detail, Detail::none());
}

}  // namespace peek_model_test
}  // namespace nimbril
