#include <gtest/gtest.h>

#include "app/settings/support/agent_connect_review.h"
#include "app/settings/support/agent_row_text.h"
#include "app/settings/support/vesk_command_directory.h"
#include "app/settings/support/webhook_config.h"

namespace nimbril {
namespace agent_pane_texts_test {

using Purpose = AgentConnectReview::Purpose;
using Tone = AgentRowText::Tone;
using Action = AgentRowText::Action;
using Caption = AgentRowText::Caption;

struct RowCase {
    const char* name;
    Agent agent;
    Purpose purpose;
    IntegrationStatus status;
    std::string badge;
    Tone tone;
    Caption caption;
    std::string captionText;
    int captionLines;
    std::string button;
};

class AgentRowTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(AgentRowTable, ShowsTheStatus) {
    const RowCase& c = GetParam();
    const AgentRowText row = AgentRowText::of(c.agent, c.purpose, c.status);
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(row.tone, c.tone);
    EXPECT_EQ(row.caption, c.caption);
    EXPECT_EQ(row.captionText, c.captionText);
    EXPECT_EQ(row.captionLines, c.captionLines);
    EXPECT_EQ(buttonLabel(row.action), c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentRowTable,
    ::testing::Values(
        RowCase{"notInstalled", Agent::codex, Purpose::sessions, IntegrationStatus::notInstalled(), "Not Installed",
                Tone::secondary, Caption::none, "", 0, ""},
        RowCase{"disconnected", Agent::codex, Purpose::sessions, IntegrationStatus::disconnected(), "Not Connected",
                Tone::secondary, Caption::none, "", 0, "Connect"},
        RowCase{"connectedHooks", Agent::codex, Purpose::sessions, IntegrationStatus::connected(), "Connected",
                Tone::green, Caption::healthLine, "", 2, "Disconnect"},
        RowCase{"connectedQuestions", Agent::cursor, Purpose::questions, IntegrationStatus::connected(), "Connected",
                Tone::green, Caption::text, "Cursor sessions started from now on can ask you here.", 2, "Disconnect"},
        RowCase{"outdatedHooks", Agent::claudeCode, Purpose::sessions, IntegrationStatus::outdated(),
                "Needs Reconnecting", Tone::orange, Caption::text,
                "Connected by another copy or version of Nimbril. Reconnect points its hooks here, and changes "
                "nothing else.",
                3, "Reconnect"},
        RowCase{"outdatedQuestions", Agent::claudeCode, Purpose::questions, IntegrationStatus::outdated(),
                "Needs Reconnecting", Tone::orange, Caption::text,
                "Set up by another copy or version of Nimbril. Reconnect points it here, and changes nothing else.", 3,
                "Reconnect"},
        RowCase{"errorUpperCasesTheFirstLetter", Agent::claudeCode, Purpose::sessions,
                IntegrationStatus::error("config file is locked"), "Error", Tone::red, Caption::text,
                "Config file is locked", 3, "Retry"},
        RowCase{"errorUpperCasesALetterBeyondAscii", Agent::claudeCode, Purpose::sessions,
                IntegrationStatus::error("\u00e9chec"), "Error", Tone::red, Caption::text, "\u00c9chec", 3, "Retry"},
        RowCase{"emptyErrorStaysEmpty", Agent::claudeCode, Purpose::sessions, IntegrationStatus::error(""), "Error",
                Tone::red, Caption::text, "", 3, "Retry"}),
    [](const auto& info) { return std::string(info.param.name); });

struct HealthCase {
    const char* name;
    std::optional<double> lastEventAt;
    std::string text;
};

class AgentHealthLineTable : public ::testing::TestWithParam<HealthCase> {};

TEST_P(AgentHealthLineTable, ReadsTheElapsedTime) {
    EXPECT_EQ(agentHealthLine(Agent::codex, GetParam().lastEventAt, 100'000.0), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentHealthLineTable,
    ::testing::Values(HealthCase{"waiting", std::nullopt, "Waiting for the first event. Start a new Codex session."},
                      HealthCase{"at44s", 100'000.0 - 44, "Last event just now"},
                      HealthCase{"justUnder45s", 100'000.0 - 44.99, "Last event just now"},
                      HealthCase{"at45s", 100'000.0 - 45, "Last event 45s ago"},
                      HealthCase{"at59point6sRoundsToAMinute", 100'000.0 - 59.6, "Last event 1m ago"},
                      HealthCase{"anHour", 100'000.0 - 3600, "Last event 1h ago"},
                      HealthCase{"aDay", 100'000.0 - 86'400, "Last event 1d ago"},
                      HealthCase{"aDayAndAQuarter", 100'000.0 - 90'000, "Last event 1d ago"},
                      HealthCase{"inTheFuture", 100'000.0 + 300, "Last event just now"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgentConnectReview, TitlesIdsAndLabels) {
    PlannedChange change{Agent::codex, "/h/.codex/hooks.json", "", "a\nb", std::nullopt, std::nullopt};
    const auto connect = AgentConnectReview::of(Agent::codex, Purpose::sessions, change, false);
    EXPECT_EQ(connect.id(), "codex.sessions");
    EXPECT_EQ(connect.title(), "Connect Codex");
    EXPECT_EQ(connect.confirmLabel(), "Connect");
    ASSERT_EQ(connect.diffItems.size(), 2u);
    const auto update = AgentConnectReview::of(Agent::claudeCode, Purpose::sessions, change, true);
    EXPECT_EQ(update.id(), "claudeCode.sessions");
    EXPECT_EQ(update.title(), "Reconnect Claude Code");
    EXPECT_EQ(update.confirmLabel(), "Reconnect");
    const auto questions = AgentConnectReview::of(Agent::cursor, Purpose::questions, change, true);
    EXPECT_EQ(questions.id(), "cursor.questions");
    EXPECT_EQ(questions.title(), "Let Cursor Ask You");
    EXPECT_EQ(questions.confirmLabel(), "Reconnect");
}

TEST(AgentConnectReview, AFailedPlanShowsItsSentenceExceptNotYetAvailable) {
    const auto missing = AgentConnectReview::of(Agent::codex, Purpose::sessions,
                                                IntegrationError::agentNotInstalled(Agent::codex), false);
    EXPECT_TRUE(missing.diffItems.empty());
    EXPECT_EQ(missing.unexpectedErrorMessage(), IntegrationError::agentNotInstalled(Agent::codex).description());
    const auto later = AgentConnectReview::of(Agent::codex, Purpose::questions,
                                              IntegrationError::notYetAvailable(Agent::codex), false);
    EXPECT_EQ(later.unexpectedErrorMessage(), std::nullopt);
    EXPECT_EQ(connectionExplanation(Purpose::questions, Agent::cursor),
              "Adds Nimbril\u2019s MCP server to ~/.cursor/mcp.json. A backup is kept before any change.");
}

TEST(WebhookConfig, DecodesOnlyBothKeys) {
    EXPECT_EQ(WebhookConfig::decode(R"({"port":47813,"token":"abc","extra":1})"), (WebhookConfig{47813, "abc"}));
    EXPECT_EQ(WebhookConfig::decode(R"({"port":47813})"), std::nullopt);
    EXPECT_EQ(WebhookConfig::decode(R"({"token":"abc"})"), std::nullopt);
    EXPECT_EQ(WebhookConfig::decode(R"({"port":"47813","token":"abc"})"), std::nullopt);
    EXPECT_EQ(WebhookConfig::decode(R"({"port":70000,"token":"abc"})"), std::nullopt);
    EXPECT_EQ(WebhookConfig::decode("not json"), std::nullopt);
    EXPECT_EQ(WebhookConfig::read("/nonexistent/webhook.json"), std::nullopt);
}

TEST(WebhookEndpoint, PortFromTheFileElseTheHostElseTheFirstPort) {
    EXPECT_EQ(WebhookEndpoint::port(WebhookConfig{47820, "t"}, 47813), 47820);
    EXPECT_EQ(WebhookEndpoint::port(std::nullopt, 47813), 47813);
    EXPECT_EQ(WebhookEndpoint::port(std::nullopt, std::nullopt), 47811);
    EXPECT_EQ(WebhookEndpoint::url(47813), "http://127.0.0.1:47813/v1/vesks");
    EXPECT_EQ(WebhookEndpoint::token(std::nullopt), "<token>");
}

struct MaskCase {
    const char* name;
    std::string token;
    std::string masked;
};

class TokenMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TokenMask, HidesAllButTheLastSix) { EXPECT_EQ(WebhookEndpoint::masked(GetParam().token), GetParam().masked); }

const std::string kEight = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

INSTANTIATE_TEST_SUITE_P(Cases, TokenMask,
                         ::testing::Values(MaskCase{"placeholder", "<token>", kEight + "token>"},
                                           MaskCase{"sixCharacters", "abcdef", "\u2022\u2022\u2022\u2022\u2022\u2022"},
                                           MaskCase{"empty", "", ""},
                                           MaskCase{"hex64", std::string(58, 'a') + "123456", kEight + "123456"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebhookEndpoint, TheExampleHasItsFourLines) {
    EXPECT_EQ(WebhookEndpoint::curlExample("http://127.0.0.1:1/v1/vesks", "T"),
              "curl -X POST http://127.0.0.1:1/v1/vesks \\\n"
              "  -H \"Authorization: Bearer T\" \\\n"
              "  -H \"Content-Type: application/json\" \\\n"
              "  -d '{\"id\":\"hello\",\"layout\":\"stat\",\"state\":\"running\",\"title\":\"Hello Nimbril\",\"icon\":"
              "\"sparkle\",\"data\":{\"value\":{\"type\":\"number\",\"value\":1}}}'");
}

struct VeskRowCase {
    const char* name;
    VeskCommandStatus status;
    // Whether ~/.local/bin is on the session's PATH.
    bool onSearchPath;
    std::string badge;
    VeskCommandRow::Tone tone;
    std::string detail;
    std::string button;
};

class VeskCommandTable : public ::testing::TestWithParam<VeskRowCase> {};

TEST_P(VeskCommandTable, ShowsTheLink) {
    const VeskRowCase& c = GetParam();
    const VeskCommandRow row = VeskCommandRow::of(c.status, "/home/p/.local/bin/vesk", c.onSearchPath);
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(row.tone, c.tone);
    EXPECT_EQ(row.detail, c.detail);
    EXPECT_EQ(buttonLabel(row.action), c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VeskCommandTable,
    ::testing::Values(
        VeskRowCase{"linked",
                    {VeskCommandStatus::Kind::linked, {}},
                    true,
                    "On the PATH",
                    VeskCommandRow::Tone::green,
                    "",
                    "Remove"},
        // The first link made ~/.local/bin, which the session's PATH does not hold until the next
        // login reads ~/.profile.
        VeskRowCase{"linkedBeforeTheFolderIsOnThePath",
                    {VeskCommandStatus::Kind::linked, {}},
                    false,
                    "Linked",
                    VeskCommandRow::Tone::green,
                    "The link is at /home/p/.local/bin/vesk. /home/p/.local/bin joins the PATH at your next login; "
                    "until then, type that full path.",
                    "Remove"},
        VeskRowCase{"notLinked",
                    {VeskCommandStatus::Kind::notLinked, {}},
                    false,
                    "Not on the PATH",
                    VeskCommandRow::Tone::secondary,
                    "Adds a link at /home/p/.local/bin/vesk. The system asks for your password if that folder "
                    "isn\u2019t yours to change.",
                    "Add to PATH"},
        VeskRowCase{"taken",
                    {VeskCommandStatus::Kind::taken, "/usr/bin/vesk"},
                    true,
                    "Name taken",
                    VeskCommandRow::Tone::orange,
                    "Something else is already called vesk, at /usr/bin/vesk, and Nimbril left it alone. Run "
                    "Nimbril\u2019s by its full path instead.",
                    "Copy Full Path"},
        VeskRowCase{"unavailable",
                    {VeskCommandStatus::Kind::unavailable, {}},
                    true,
                    "Not in this build",
                    VeskCommandRow::Tone::secondary,
                    "A build from source includes the tool only when its build prerequisites are installed; "
                    "scripts/build builds it then.",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace agent_pane_texts_test
}  // namespace nimbril
