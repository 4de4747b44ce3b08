#include "app/model/vesk_action.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace vesk_action_test {

using testing::failure;
using testing::read;
using testing::written;

VeskAction plain(std::string id, std::optional<bool> quick = std::nullopt) {
    VeskAction a;
    a.id = id;
    a.label = id;
    a.quick = quick;
    return a;
}

std::vector<std::string> ids(const std::vector<VeskAction>& actions) {
    std::vector<std::string> out;
    for (const auto& a : actions) out.push_back(a.key());
    return out;
}

TEST(VeskAction, MinimalActionReadsDefaultsAndWritesThreeKeys) {
    auto action = read(R"({"id":"ok","label":"OK","itemID":"x"})", readVeskAction);
    ASSERT_TRUE(action.ok());
    EXPECT_EQ(action->role, VeskAction::Role::Default);
    EXPECT_FALSE(action->input || action->icon || action->placeholder || action->url || action->quick || action->on ||
                 action->confirm || action->dismisses || action->copy || action->itemID);
    EXPECT_EQ(written(*action, writeVeskAction), R"({"id":"ok","label":"OK","role":"default"})");
}

TEST(VeskAction, EveryFieldRoundTrips) {
    const char* json =
        R"({"confirm":false,"copy":"text","dismisses":true,"icon":"bolt","id":"a","input":"text","label":"Reply",)"
        R"("on":true,"placeholder":"Say","quick":false,"role":"destructive","url":"https:\/\/x.test\/p"})";
    auto action = read(json, readVeskAction);
    ASSERT_TRUE(action.ok()) << action.error().readable();
    EXPECT_EQ(action->url, "https://x.test/p");
    EXPECT_EQ(written(*action, writeVeskAction), json);
}

TEST(VeskAction, LabelIsCleanedAndCopyIsCut) {
    auto action = read(R"({"id":"a","label":"two\nlines","copy":""})", readVeskAction);
    ASSERT_TRUE(action.ok());
    EXPECT_EQ(action->label, "two lines");
    EXPECT_FALSE(action->copy);

    nlohmann::json long_copy = {{"id", "a"}, {"label", "b"}, {"copy", std::string(1500, 'x')}};
    auto cut = read(long_copy.dump(), readVeskAction);
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut->copy, std::string(1000, 'x'));
}

TEST(VeskAction, Failures) {
    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"label":"x"})", R"(missing "id")"},
        {R"({"id":"a"})", R"(missing "label")"},
        {R"({"id":"a","label":null})", R"("label" is null)"},
        {R"({"id":"a","label":"x","role":"Primary"})", R"("role" can't be "Primary")"},
        {R"({"id":"a","label":"x","role":" primary"})", R"("role" can't be " primary")"},
        {R"({"id":"a","label":"x","input":"number"})", R"("input" can't be "number")"},
        {R"({"id":"a","label":"x","quick":"yes"})", R"("quick" should be true or false)"},
        {R"({"id":"a","label":"x","url":"not a url"})", R"("url": Invalid URL not a url)"},
        {R"([1])", R"("" should be an object)"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readVeskAction), c.sentence) << c.json;
}

TEST(VeskAction, Capping) {
    struct Case {
        std::vector<VeskAction> in;
        std::vector<std::string> out;
    } cases[] = {
        {{plain("a"), plain("q1", true), plain("b"), plain("c"), plain("q2", true), plain("d"), plain("e"), plain("f")},
         {"a", "b", "c", "d", "q1", "q2"}},
        {{plain("a"), plain("b"), plain("c"), plain("d")}, {"a", "b", "c", "d"}},
        {{plain("a"), plain("b"), plain("c"), plain("d"), plain("e")}, {"a", "b", "c", "d"}},
        {{plain("a", false), plain("b", false), plain("c", false), plain("d", false), plain("e", false)},
         {"a", "b", "c", "d"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ids(capped(c.in)), c.out);

    std::vector<VeskAction> quick;
    for (int i = 0; i < 10; ++i) quick.push_back(plain("q" + std::to_string(i), true));
    EXPECT_EQ(capped(quick).size(), 10u);
}

TEST(VeskAction, ItemButtons) {
    VeskAction reply = plain("reply");
    reply.input = VeskAction::Input::Text;
    std::vector<VeskAction> actions{reply, plain("chip", true), plain("a"), plain("b"), plain("c"), plain("d")};
    actions[2].itemID = "other";
    auto buttons = itemButtons(actions, "42");
    EXPECT_EQ(ids(buttons), (std::vector<std::string>{"a@42", "b@42", "c@42"}));
    EXPECT_EQ(plain("reply").key(), "reply");
}

TEST(VeskAction, EqualityComparesEveryField) {
    VeskAction a = plain("a");
    VeskAction b = a;
    EXPECT_EQ(a, b);
    b.itemID = "1";
    EXPECT_NE(a, b);
    b = a;
    b.quick = false;  // absent and false are different values
    EXPECT_NE(a, b);
    b = a;
    b.label = "a\u0301";
    a.label = "\u00E1";
    EXPECT_EQ(a, b);
}

}  // namespace vesk_action_test
}  // namespace nimbril
