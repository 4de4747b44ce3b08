#include "app/notch/peek/peek_lines.h"

#include <gtest/gtest.h>

#include "app/notch/peek/peek_button_ink.h"

namespace nimbril {
namespace peek_lines_test {

using LineRun = PeekLines::Run;
using Detail = PeekModel::Detail;
using Lead = PeekModel::Lead;

TEST(PeekLinesTest, DetailRunsSetCodeApartWithSingleSpaces) {
    struct Case {
        const char* text;
        std::vector<LineRun> runs;
    };
    const Case cases[] = {
        {"Tests  passed   on main", {{"Tests  passed   on main", false}}},
        {"Run   `npm test`  now", {{"Run", false}, {" npm test", true}, {" now", false}}},
        {"`make`", {{"make", true}}},
        {"", {{"", false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(PeekLines::detailRuns(c.text), c.runs) << c.text;
}

TEST(PeekLinesTest, StripLineLeavesTheContextOut) {
    PeekModel model;
    model.headline = "Deploy";
    EXPECT_EQ(PeekLines::stripLine(model), "Deploy");
    model.detail = Detail::text("3 of 5 · main");
    EXPECT_EQ(PeekLines::stripLine(model), "Deploy · 3 of 5 · main");
    model.detail = Detail::code("git push …", "in Agent");
    EXPECT_EQ(PeekLines::stripLine(model), "Deploy · git push …");
}

TEST(PeekLinesTest, OnlyAPositiveAmountGlows) {
    EXPECT_TRUE(PeekLines::leadGlows(Lead{Lead::Amount{"$5", Tone::Positive}}));
    for (Tone tone : {Tone::Neutral, Tone::Warning, Tone::Critical})
        EXPECT_FALSE(PeekLines::leadGlows(Lead{Lead::Amount{"$5", tone}})) << rawValue(tone);
    EXPECT_FALSE(PeekLines::leadGlows(Lead{Lead::Number{"5", std::nullopt}}));
    EXPECT_FALSE(PeekLines::leadGlows(Lead{}));
}

TEST(PeekLinesTest, ButtonInkSuitsTheTint) {
    for (IconTint tint : {IconTint::White, IconTint::Gray, IconTint::Yellow, IconTint::Mint, IconTint::Teal})
        EXPECT_EQ(peekButtonInk(tint), PeekInk::black) << name(tint);
    for (IconTint tint : {IconTint::Blue, IconTint::Indigo, IconTint::Purple, IconTint::Pink, IconTint::Red,
                          IconTint::Orange, IconTint::Green})
        EXPECT_EQ(peekButtonInk(tint), PeekInk::white) << name(tint);
}

}  // namespace peek_lines_test
}  // namespace nimbril
