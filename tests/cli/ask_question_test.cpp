#include "cli/ask_question.h"
#include "cli/ask_text.h"
#include "cli/mcp_agent_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril::vesk {
namespace ask_question_test {

TEST(AskQuestion, ParsesOptionsAnywhereAndSettlesDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
        std::string code;
        std::vector<std::string> choices;
        bool allowText;
        int timeout;
    };
    const Case cases[] = {
        {{"Deploy?"}, "Deploy?", "", {"Yes", "No"}, false, 300},
        {{"--timeout=90", "Deploy?", "--code", "fly deploy", "Now", "Later"},
         "Deploy?",
         "fly deploy",
         {"Now", "Later"},
         false,
         90},
        {{"--text", "Why?"}, "Why?", "", {}, true, 300},
        {{"--text=no", "Why?", "a"}, "Why?", "", {"a"}, true, 300},
        {{"Go?", "--timeout", "+600", "--code=--force"}, "Go?", "--force", {"Yes", "No"}, false, 600},
        {{"Go?", "--", "--text", "-"}, "Go?", "", {"--text", "-"}, false, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Result<AskCommandLine> line = parseAsk(c.arguments);
        ASSERT_TRUE(line) << line.error().message;
        EXPECT_FALSE(line->helpWanted);
        EXPECT_EQ(line->question.text, c.text);
        EXPECT_EQ(line->question.code, c.code);
        EXPECT_EQ(line->question.choices, c.choices);
        EXPECT_EQ(line->question.allowText, c.allowText);
        EXPECT_EQ(line->question.timeoutSeconds, c.timeout);
    }
    // Help stops the walk before anything else is checked.
    const Result<AskCommandLine> help = parseAsk({"--bogus-later-is-fine", "-h"});
    EXPECT_FALSE(help);
    const Result<AskCommandLine> helpFirst = parseAsk({"-h", "--bogus"});
    ASSERT_TRUE(helpFirst);
    EXPECT_TRUE(helpFirst->helpWanted);
    for (const char* timeout : {"0", "601", "-5", "+-5", "1e2", "99999999999", ""}) {
        SCOPED_TRACE(timeout);
        const Result<AskCommandLine> line = parseAsk({"Go?", std::string("--timeout=") + timeout});
        ASSERT_FALSE(line);
        EXPECT_EQ(line.error().message, "--timeout is in seconds, from 1 to 600");
    }
}

TEST(AskQuestion, CardHasOneButtonPerChoiceThenTheReplyField) {
    Question question{"Which branch?", "git push", {"main", std::string(45, 'b')}, true, 60};
    const Time now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    const Payload card = questionPayload(question, "ask-0123abcd", std::string(70, 't'), now);
    EXPECT_EQ(card.id, "ask-0123abcd");
    EXPECT_EQ(card.title, std::string(59, 't') + "…");
    EXPECT_EQ(card.subtitle, "Which branch? `git push`");
    ASSERT_EQ(card.actions.size(), 3u);
    EXPECT_EQ(card.actions[0].id, "choice-1");
    EXPECT_EQ(card.actions[0].role, "primary");
    EXPECT_EQ(card.actions[1].label, std::string(39, 'b') + "…");
    EXPECT_EQ(card.actions[1].role, "");
    EXPECT_EQ(card.actions[2].id, "reply");
    EXPECT_EQ(card.actions[2].role, "");
    EXPECT_EQ(card.actions[2].input, "text");
    EXPECT_EQ(std::get<SessionData>(card.data).startedAt, now);
    EXPECT_TRUE(card.facts.empty());
    EXPECT_FALSE(card.staleAfter);
}

TEST(AskQuestion, ReadsAnswersByTheirAction) {
    const Question question{"Go?", "", {"Ship it", "Wait"}, true, 300};
    struct Case {
        Answer answer;
        std::string text;
        int choiceIndex;
        bool isReply;
    };
    const Case cases[] = {
        {{"ask-1", "choice-1", "Ship…", ""}, "Ship it", 0, false},
        {{"ask-1", "choice-2", "Wait", ""}, "Wait", 1, false},
        {{"ask-1", "reply", "Reply", "later"}, "later", -1, true},
        {{"ask-1", "reply", "Reply", ""}, "", -1, true},
        {{"ask-1", "choice-3", "Gone", ""}, "Gone", -1, false},
        {{"ask-1", "choice-0", "Zero", ""}, "Zero", -1, false},
        {{"ask-1", "choice-x", "X", ""}, "X", -1, false},
        {{"ask-1", "dismiss", "Dismiss", ""}, "Dismiss", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.action);
        const ReadAnswer read = readAnswer(question, c.answer);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.choiceIndex, c.choiceIndex);
        EXPECT_EQ(read.isReply, c.isReply);
    }
}

TEST(AskText, SpokenDurations) {
    const std::pair<int, const char*> cases[] = {
        {1, "1 second"},  {10, "10 seconds"}, {90, "90 seconds"},
        {60, "1 minute"}, {120, "2 minutes"}, {300, "5 minutes"},
    };
    for (const auto& [seconds, words] : cases) EXPECT_EQ(spokenDuration(seconds), words);
}

TEST(AskText, QuotesLikeAFormatVerb) {
    const std::pair<std::string, std::string> cases[] = {
        {"Yes", "\"Yes\""},
        {"say \"hi\" \\ now", "\"say \\\"hi\\\" \\\\ now\""},
        {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
        {std::string("nul\0x", 5), "\"nul\\x00x\""},
        {"\x1b[1m\x7f", "\"\\x1b[1m\\x7f\""},
        {"café ✓", "\"café ✓\""},
        {"\xc2\x85|\xe2\x80\xa8", "\"\\u0085|\\u2028\""},
        {"bad\xff", "\"bad\\xff\""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(quoteText(text), expected);
}

TEST(McpAgentName, NamesKnownAgentsAndFallsBackToTitleOrName) {
    struct Case {
        const char* name;
        const char* title;
        const char* agent;
        const char* icon;
    };
    const Case cases[] = {
        {"claude-code", "", "Claude Code", "terminal.fill"},
        {"Claude-Code", "Claude Code", "Claude Code", "terminal.fill"},
        {"codex-mcp-client", "", "Codex", "chevron.left.forwardslash.chevron.right"},
        {"x", "Cursor", "Cursor", "cursorarrow.rays"},
        {"claude-ai", "", "Claude", "sparkles"},
        {"app", "Claude Desktop", "Claude", "sparkles"},
        {"zed", "  Zed   Editor ", "Zed Editor", "sparkles"},
        {"my-agent", " ", "my-agent", "sparkles"},
        {"", "", "Agent", "sparkles"},
        {"a-very-long-agent-name-that-goes-on-and-on", "", "a-very-long-agent-name-that-g…", "sparkles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string agent = nameOfClient(c.name, c.title);
        EXPECT_EQ(agent, c.agent);
        EXPECT_EQ(agentIcon(agent), c.icon);
    }
}

}  // namespace ask_question_test
}  // namespace nimbril::vesk
