#include "hook/hook_invocation.h"

#include <gtest/gtest.h>

namespace nimbril::hook {
namespace hook_invocation_test {

TEST(HookInvocation, CommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        int wait;
        bool notify;
    } cases[] = {
        {{"claude-code", "dev.nimbril.claude-code", "120", "claude"}, true, 120, false},
        {{"codex", "dev.nimbril.codex", "0", "codex", "--notify-json", "{\"type\":\"x\"}"}, true, 0, true},
        {{"codex", "dev.nimbril.codex", "0", "codex", "--notify-json"}, true, 0, true},
        {{"cursor", "dev.nimbril.cursor", "9999", "cursor"}, true, kMaxWaitSeconds, false},
        {{"cursor", "dev.nimbril.cursor", "-1", "cursor"}, false, 0, false},
        {{"cursor", "dev.nimbril.cursor", "1.5", "cursor"}, false, 0, false},
        {{"cursor", "dev.nimbril.cursor", "99999999999999999999", "cursor"}, false, 0, false},
        {{"cursor", "dev.nimbril.cursor", "0"}, false, 0, false},
        {{"cursor", "", "0", "cursor"}, false, 0, false},
        {{"cursor", "dev.nimbril.cursor", "0", "cursor", "--other"}, false, 0, false},
    };
    for (const Case& c : cases) {
        auto parsed = parseHookArguments(c.arguments);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.arguments.size() << " " << c.arguments[2];
        if (!parsed) continue;
        EXPECT_EQ(parsed->waitSeconds, c.wait);
        EXPECT_EQ(parsed->notify, c.notify);
    }
}

TEST(HookInvocation, PathLimitAndAnswers) {
    auto invocation = parseHookArguments({"claude-code", "dev.nimbril.claude-code", "120", "claude"});
    EXPECT_EQ(hookPath(*invocation), "/v1/hooks/dev.nimbril.claude-code?await=120");
    EXPECT_EQ(timeLimit(*invocation), std::chrono::seconds(125)) << "well inside the agent's timeout of 130";
    auto odd = parseHookArguments({"x", "a/b c", "0", "x"});
    EXPECT_EQ(hookPath(*odd), "/v1/hooks/a%2Fb%20c?await=0");
    EXPECT_TRUE(answerIsForTheAgent(200));
    EXPECT_FALSE(answerIsForTheAgent(204));
    EXPECT_FALSE(answerIsForTheAgent(503));
}

}  // namespace hook_invocation_test
}  // namespace nimbril::hook
