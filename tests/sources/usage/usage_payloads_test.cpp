#include <gtest/gtest.h>

#include "app/design/meter_text.h"
#include "app/sources/builtins/usage/usage_payloads.h"

namespace nimbril {
namespace usage_payloads_test {

namespace UP = UsagePayloads;

#define NARROW "\xE2\x80\xAF"  // ICU puts it before AM/PM

const UsageCardSettings kEnglish{"en_US", "America/New_York", {}};
constexpr double kHour = 3600;
// Sunday 1 June 2025, 10:00 in New York.
constexpr double kNow = 1'748'779'200 + 2 * kHour;
constexpr double kTuesday3PM = 1'748'977'200;
constexpr double kToday430PM = 1'748'809'800;

Meter meter(std::string label, double fraction, std::optional<MeterLevel> level = std::nullopt,
            std::optional<double> resetsAt = std::nullopt) {
    Meter m;
    m.label = std::move(label);
    m.fraction = fraction;
    m.level = level;
    m.resetsAt = resetsAt;
    return m;
}

UsageReading readingOf(std::vector<Meter> meters, UsageProvider provider = UsageProvider::claude) {
    return UsageReading{provider, "Max 5x", std::move(meters), std::nullopt, true, kNow - 60};
}

TEST(MeterText, ResetTimeByDistance) {
    EXPECT_EQ(MeterText::resetTime(kToday430PM, kNow, "America/New_York", "en_US"), "4:30" NARROW "PM");
    EXPECT_EQ(MeterText::resetTime(kTuesday3PM, kNow, "America/New_York", "en_US"), "Tue 3" NARROW "PM");
    EXPECT_EQ(MeterText::resetTime(kNow + 9 * 24 * kHour, kNow, "America/New_York", "en_US"), "Jun 10");
}

TEST(UsagePayloads, ReadingCard) {
    auto r = readingOf({meter("Session", 0.2), meter("Week", 0.3)});
    r.credits = 0;
    const VeskDraft draft = UP::reading(r, kNow, kEnglish);
    EXPECT_EQ(draft.key, "claude");
    EXPECT_EQ(draft.title, "Claude");
    EXPECT_EQ(draft.icon, "asterisk");
    EXPECT_EQ(draft.state, VeskState::Idle);
    EXPECT_EQ(draft.subtitle, "Max 5x");
    EXPECT_EQ(draft.url, "https://claude.ai/settings/usage");
    EXPECT_EQ(draft.staleAfter, kNow - 60 + 3600);
    EXPECT_EQ(draft.facts, (std::vector<Fact>{{"Credits", TypedValue::number(0, std::nullopt, 0)}}));
    ASSERT_TRUE(draft.content.as<MeterContent>());
    EXPECT_EQ(draft.content.as<MeterContent>()->meters, r.meters);
    r.credits.reset();
    r.plan.reset();
    const VeskDraft plain = UP::reading(r, kNow, kEnglish);
    EXPECT_TRUE(plain.facts.empty());
    EXPECT_EQ(plain.subtitle, std::nullopt);
}

TEST(UsagePayloads, PassedResetsAreEmptied) {
    Meter passed = meter("Session", 0.9, MeterLevel::Critical, kNow);
    passed.used = TypedValue::currency(1, "USD");
    const auto draft = UP::reading(readingOf({passed, meter("Week", 0.5, std::nullopt, kNow + 1)}), kNow, kEnglish);
    Meter emptied = meter("Session", 0);
    emptied.used = TypedValue::currency(1, "USD");
    EXPECT_EQ(draft.content.as<MeterContent>()->meters,
              (std::vector<Meter>{emptied, meter("Week", 0.5, std::nullopt, kNow + 1)}));
    EXPECT_EQ(draft.state, VeskState::Idle);
}

TEST(UsagePayloads, WorstMeterDecidesTheState) {
    const struct {
        const char* name;
        std::vector<Meter> meters;
        VeskState state;
        const char* subtitle;
    } cases[] = {
        {"0.8", {meter("Week", 0.8)}, VeskState::Attention, "80% of this week used"},
        {"0.95", {meter("Week", 0.95)}, VeskState::Attention, "95% of this week used"},
        {"0.7999", {meter("Week", 0.7999)}, VeskState::Idle, "Max 5x"},
        {"explicit normal", {meter("Week", 0.99, MeterLevel::Normal)}, VeskState::Idle, "Max 5x"},
        {"explicit warning", {meter("Week", 0.1, MeterLevel::Warning)}, VeskState::Attention, "10% of this week used"},
        {"tie names the first",
         {meter("Session", 0.9), meter("Week", 0.9)},
         VeskState::Attention,
         "90% of this session used"},
        {"warning beats a plain 0.79",
         {meter("Week", 0.79), meter("Opus", 0.5, MeterLevel::Warning)},
         VeskState::Attention,
         "50% of your Opus allowance used"},
        {"0.96 beats an explicit warning at 0.99",
         {meter("Week", 0.99, MeterLevel::Warning), meter("Month", 0.96)},
         VeskState::Attention,
         "96% of this month used"},
        {"over the limit",
         {meter("Session", 1.2, std::nullopt, kToday430PM)},
         VeskState::Attention,
         "Session limit reached · resets 4:30" NARROW "PM"},
        {"with a reset",
         {meter("Week", 0.85, std::nullopt, kTuesday3PM)},
         VeskState::Attention,
         "85% of this week used · resets Tue 3" NARROW "PM"},
        {"other label", {meter("Weekly", 0.85)}, VeskState::Attention, "85% of your Weekly allowance used"},
        {"lower case", {meter("week", 0.85)}, VeskState::Attention, "85% of your week allowance used"},
    };
    for (const auto& c : cases) {
        const auto draft = UP::reading(readingOf(c.meters), kNow, kEnglish);
        EXPECT_EQ(draft.state, c.state) << c.name;
        EXPECT_EQ(draft.subtitle, c.subtitle) << c.name;
    }
}

TEST(UsagePayloads, NothingToMeter) {
    const auto claude = UP::reading(UsageReading{UsageProvider::claude, "Pro", {}, std::nullopt, true, kNow}, kNow);
    EXPECT_EQ(claude, UP::noPlanLimits(UsageProvider::claude, "Pro"));
    EXPECT_EQ(claude.subtitle, "Billed per use: add an Admin key to see spend");
    ASSERT_EQ(claude.actions.size(), 1u);
    EXPECT_EQ(claude.actions[0], VeskAction::button("settings", "Add Admin Key", VeskAction::Role::Primary, "key"));
    const auto grok = UP::reading(
        UsageReading{UsageProvider::grok, "SuperGrok", {meter("Week", 0.5)}, std::nullopt, false, kNow}, kNow);
    EXPECT_EQ(grok.subtitle, "Nothing metered on the SuperGrok plan");
    EXPECT_EQ(grok.url, "https://grok.com");
    EXPECT_EQ(UP::noPlanLimits(UsageProvider::copilot, std::nullopt).subtitle, "Nothing metered on this plan");
}

TEST(UsagePayloads, OtherCards) {
    using P = UsageProvider;
    const struct {
        VeskDraft draft;
        const char* subtitle;
        std::vector<std::string> actionLabels;
        std::optional<std::string> url;
    } cases[] = {
        {UP::loading(P::codex), "Checking your plan’s usage…", {}, "https://chatgpt.com/codex/settings/usage"},
        {UP::signedOut(P::claude), "Not signed in to Claude Code", {"Sign In"}, std::nullopt},
        {UP::signedOut(P::codex), "Not signed in to Codex", {"Sign In"}, std::nullopt},
        {UP::signedOut(P::cursor), "Open Cursor to renew its sign-in", {"Open Cursor"}, std::nullopt},
        {UP::signedOut(P::copilot), "Run gh auth login in Terminal to sign in", {}, std::nullopt},
        {UP::signedOut(P::grok), "Run grok login in Terminal to sign in", {}, std::nullopt},
        {UP::missingTool(P::claude), "Needs Claude Code", {"Get Claude Code"}, std::nullopt},
        {UP::missingTool(P::copilot), "Needs the GitHub CLI", {"Get the GitHub CLI"}, std::nullopt},
        {UP::missingTool(P::grok), "Needs the Grok CLI", {"Get the Grok CLI"}, std::nullopt},
        {UP::unreadable(P::cursor), "Couldn’t read your usage", {"Try Again"}, std::nullopt},
        {UP::noPlan(P::copilot),
         "No Copilot on this GitHub account",
         {},
         "https://github.com/settings/copilot/features"},
        {UP::noPlan(P::claude), "No Claude plan on this account", {}, "https://claude.ai/settings/usage"},
        {UP::noPlan(P::cursor), "No Cursor plan on this account", {}, "https://cursor.com/dashboard?tab=usage"},
        {UP::signInToClaude(), "Signs in through Claude Code, which Nimbril installs", {"Sign In"}, std::nullopt},
        {UP::signingIn(P::claude, {SignInPhase::WaitingForBrowser{true}}),
         "Continue in your browser",
         {"Paste Code", "Cancel"},
         std::nullopt},
        {UP::signingIn(P::codex, {SignInPhase::WaitingForBrowser{false}}),
         "Continue in your browser",
         {"Cancel"},
         std::nullopt},
        {UP::signingIn(P::codex, {SignInPhase::Failed{"Sign-in didn’t finish"}}),
         "Sign-in didn’t finish",
         {"Try Again"},
         std::nullopt},
        {UP::signingIn(P::codex, {SignInPhase::Installing{}}), "Installing Claude Code…", {"Cancel"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.draft.subtitle, c.subtitle);
        std::vector<std::string> labels;
        for (const auto& action : c.draft.actions) labels.push_back(action.label);
        EXPECT_EQ(labels, c.actionLabels) << c.subtitle;
        EXPECT_EQ(c.draft.url, c.url) << c.subtitle;
        EXPECT_EQ(c.draft.state, VeskState::Idle) << c.subtitle;
        EXPECT_EQ(c.draft.content, LayoutContent(messageStatContent())) << c.subtitle;
        EXPECT_TRUE(c.draft.facts.empty());
        EXPECT_EQ(c.draft.staleAfter, std::nullopt);
    }
}

TEST(UsagePayloads, Buttons) {
    const auto get = UP::missingTool(UsageProvider::cursor).actions.at(0);
    EXPECT_EQ(get.id, "get");
    EXPECT_EQ(get.icon, "arrow.down.circle");
    EXPECT_EQ(get.url, "https://cursor.com/download");
    const auto paste = UP::signingIn(UsageProvider::claude, {SignInPhase::WaitingForBrowser{true}}).actions.at(0);
    EXPECT_EQ(paste.id, "code");
    EXPECT_EQ(paste.input, VeskAction::Input::Text);
    EXPECT_EQ(paste.placeholder, "The code the page shows");
    EXPECT_EQ(UP::signingIn(UsageProvider::claude, {SignInPhase::Failed{"x"}}).actions.at(0).id, "signin");
    EXPECT_EQ(UP::unreadable(UsageProvider::claude).actions.at(0).id, "retry");
    UsageCardSettings elsewhere;
    elsewhere.hosts.claudeApp = "http://127.0.0.1:9000";
    EXPECT_EQ(UP::loading(UsageProvider::claude, elsewhere).url, "http://127.0.0.1:9000/settings/usage");
}

}  // namespace usage_payloads_test
}  // namespace nimbril
