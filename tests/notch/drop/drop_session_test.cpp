#include "app/notch/drop/drop_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/tool_registry.h"

namespace nimbril {
namespace drop_session_test {

// A tool whose drops wait until the test answers them, one by one, in the order they came.
class ScriptedDropTool final : public NotchTool {
public:
    struct Call {
        std::string action;
        std::vector<std::string> files;
        RunContext context;
        DropDone done;
    };

    explicit ScriptedDropTool(std::string id = "dev.test/images") {
        m_descriptor.id = std::move(id);
        m_descriptor.title = "Images";
        m_descriptor.dropActions = {kConvert};
    }
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string&, const ToolValues&, const RunContext&, RunDone done) override {
        done(ToolError::unsupported());
    }
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override {
        calls.push_back({action, files, context, std::move(done)});
    }

    static inline const ToolDropAction kConvert{"convert", "Convert", "photo", {"public.image"}, 1};
    std::vector<Call> calls;

private:
    ToolDescriptor m_descriptor;
};

ToolResult done(std::string message) { return ToolResult{std::move(message), {}, std::nullopt, Tone::Positive, {}}; }

class DropSessionTest : public ::testing::Test {
public:  // the case tables below reach in
    ManualClock clock;
    ManualScheduler scheduler{clock};
    std::shared_ptr<ScriptedDropTool> tool = std::make_shared<ScriptedDropTool>();
    DropSession session{[this](std::function<void()> work) { scheduler.schedule(0, std::move(work)); }};
    const std::vector<std::string> files{"/home/p/a.png", "/home/p/b.png"};

    void start() { session.start(tool, ScriptedDropTool::kConvert, files); }
    void report(std::size_t call, double fraction) {
        tool->calls.at(call).context.report(ToolProgress{fraction, std::nullopt});
        scheduler.runDue();
    }
};

TEST_F(DropSessionTest, StartsIdle) {
    EXPECT_FALSE(session.phase());
    EXPECT_TRUE(session.files().empty());
    EXPECT_FALSE(session.run());
    EXPECT_FALSE(session.isOffering());
    EXPECT_FALSE(session.isRunning());
}

TEST_F(DropSessionTest, StartRunsTheActionOnTheFiles) {
    session.offer({"/x.png"});
    session.setTargetedID("dev.test/images#convert");
    start();
    EXPECT_TRUE(session.isRunning());
    EXPECT_EQ(session.files(), files);
    ASSERT_TRUE(session.run());
    EXPECT_EQ(session.run()->tool.id, "dev.test/images");
    EXPECT_EQ(session.run()->action, ScriptedDropTool::kConvert);
    EXPECT_FALSE(session.targetedID());
    ASSERT_EQ(tool->calls.size(), 1u);
    EXPECT_EQ(tool->calls[0].action, "convert");
    EXPECT_EQ(tool->calls[0].files, files);

    report(0, 0.42);
    ASSERT_TRUE(session.progress());
    EXPECT_EQ(session.progress()->fraction, 0.42);

    tool->calls[0].done(done("Converted 2 images"));
    EXPECT_EQ(session.phase(), DropSession::Phase::finished);
    EXPECT_EQ(session.result()->message, "Converted 2 images");
    EXPECT_FALSE(session.progress());
    EXPECT_TRUE(session.run());
    EXPECT_EQ(session.files(), files);
}

// A report that arrives once its run is over, whatever ended it, leaves the session as it was.
TEST_F(DropSessionTest, LateReportsAreDropped) {
    struct Case {
        const char* name;
        void (*end)(DropSessionTest&);
    };
    const Case cases[] = {
        {"finished", [](DropSessionTest& t) { t.tool->calls[0].done(done("ok")); }},
        {"dismissed", [](DropSessionTest& t) { t.session.dismiss(); }},
        {"restarted", [](DropSessionTest& t) { t.start(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool->calls.clear();
        session.dismiss();
        start();
        tool->calls[0].context.report(ToolProgress{0.5, std::nullopt});  // posted, not yet delivered
        c.end(*this);
        const auto before = session.progress();
        scheduler.runDue();
        EXPECT_EQ(session.progress(), before);
        report(0, 0.9);
        EXPECT_EQ(session.progress(), before);
    }
}

TEST_F(DropSessionTest, OnlyTheSecondOfTwoQuickStartsFinishes) {
    start();
    start();
    ASSERT_EQ(tool->calls.size(), 2u);
    EXPECT_TRUE(tool->calls[0].context.cancel.isCancelled());
    EXPECT_FALSE(tool->calls[1].context.cancel.isCancelled());
    tool->calls[1].done(done("second"));
    tool->calls[0].done(done("first"));
    EXPECT_EQ(session.result()->message, "second");
}

TEST_F(DropSessionTest, ResultsOfAFailedOrCancelledRun) {
    struct Case {
        const char* name;
        ToolError error;
        std::vector<std::string> files;
        std::string message;
        Tone tone;
    };
    const Case cases[] = {
        {"cancelled", ToolError::cancelled(), {"/a.png"}, "Cancelled", Tone::Neutral},
        {"failed",
         ToolError::failed("“a.png” couldn’t be read."),
         {"/a.png", "/b.png"},
         "“a.png” couldn’t be read.",
         Tone::Critical},
        {"no files", ToolError::failed("Nothing to do."), {}, "Nothing to do.", Tone::Critical},
        {"unsupported", ToolError::unsupported(), {"/a.png"}, "This tool can’t do that.", Tone::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = DropSession::resultFor(c.error, c.files);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.tone, c.tone);
        EXPECT_TRUE(result.outputs.empty());
        EXPECT_FALSE(result.copiedText);
        EXPECT_FALSE(result.detail);
    }
}

TEST_F(DropSessionTest, CancelEndsWithWhatTheToolAnswers) {
    start();
    session.cancel();
    EXPECT_TRUE(tool->calls[0].context.cancel.isCancelled());
    EXPECT_TRUE(session.isRunning());
    tool->calls[0].done(ToolError::cancelled());
    EXPECT_EQ(session.result()->message, "Cancelled");
    EXPECT_EQ(session.result()->tone, Tone::Neutral);

    start();
    session.cancel();
    tool->calls[1].done(done("finished anyway"));
    EXPECT_EQ(session.result()->message, "finished anyway");
}

// Opening and closing the notch in each phase.
TEST_F(DropSessionTest, NotchOpeningAndClosing) {
    struct Case {
        const char* name;
        std::vector<bool> notch;  // opened (true) or closed (false), in order, after the phase is set
        bool finishedWhileOpen;
        std::optional<DropSession::Phase> expected;
    };
    using P = DropSession::Phase;
    const Case cases[] = {
        {"result while closed survives a close", {false}, false, P::finished},
        {"seen result is cleared by a close", {true, false}, false, std::nullopt},
        {"result while open is cleared by the next close", {false}, true, std::nullopt},
        {"opening keeps the result", {true}, false, P::finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.dismiss();
        tool->calls.clear();
        session.notchDidChange(c.finishedWhileOpen);
        start();
        tool->calls[0].done(done("ok"));
        for (bool open : c.notch) session.notchDidChange(open);
        EXPECT_EQ(session.phase(), c.expected);
    }
}

TEST_F(DropSessionTest, ClosingClearsAnOfferButNotARun) {
    session.notchDidChange(true);
    session.offer(files);
    session.notchDidChange(false);
    EXPECT_FALSE(session.phase());
    EXPECT_TRUE(session.files().empty());

    session.notchDidChange(true);
    start();
    session.notchDidChange(false);
    EXPECT_TRUE(session.isRunning());
    EXPECT_FALSE(tool->calls[0].context.cancel.isCancelled());
}

TEST_F(DropSessionTest, EndOfferLeavesRunsAndResultsAlone) {
    start();
    session.endOffer();
    EXPECT_TRUE(session.isRunning());
    session.offer(files);
    session.endOffer();
    EXPECT_FALSE(session.phase());
}

TEST_F(DropSessionTest, RetryRunsTheSameActionWhileTheToolIsRegistered) {
    ToolRegistry registry(std::vector<std::shared_ptr<NotchTool>>{tool});
    session.retry(registry);
    EXPECT_TRUE(tool->calls.empty());

    start();
    tool->calls[0].done(ToolError::failed("No."));
    session.retry(registry);
    ASSERT_EQ(tool->calls.size(), 2u);
    EXPECT_TRUE(session.isRunning());
    EXPECT_EQ(tool->calls[1].action, "convert");
    EXPECT_EQ(tool->calls[1].files, files);
    tool->calls[0].done(done("stale"));
    EXPECT_TRUE(session.isRunning());

    ToolRegistry without;
    tool->calls[1].done(done("ok"));
    session.retry(without);
    EXPECT_EQ(tool->calls.size(), 2u);
    EXPECT_EQ(session.phase(), DropSession::Phase::finished);
}

TEST_F(DropSessionTest, NotifiesOnlyOnRealChanges) {
    int changes = 0;
    auto subscription = session.subscribe([&] { ++changes; });
    session.setTargetedID("shelf");
    session.setTargetedID("shelf");
    EXPECT_EQ(changes, 1);
    session.offer(files);
    session.offer(files);
    EXPECT_EQ(changes, 2);
    session.endOffer();
    session.endOffer();
    EXPECT_EQ(changes, 3);
    // Enter B before exit A: clearing only one's own id leaves B.
    session.setTargetedID("a");
    session.setTargetedID("b");
    session.leaveTarget("a");
    EXPECT_EQ(session.targetedID(), "b");
    session.leaveTarget("b");
    EXPECT_FALSE(session.targetedID());
}

TEST(DropSessionLifetime, AnAnswerAfterTheSessionIsGoneIsDropped) {
    auto tool = std::make_shared<ScriptedDropTool>();
    std::vector<std::function<void()>> posted;
    {
        DropSession session([&](std::function<void()> work) { posted.push_back(std::move(work)); });
        session.start(tool, ScriptedDropTool::kConvert, {"/a.png"});
        tool->calls[0].context.report(ToolProgress{0.3, std::nullopt});
    }
    EXPECT_TRUE(tool->calls[0].context.cancel.isCancelled());
    for (auto& work : posted) work();
    tool->calls[0].done(done("late"));
    tool->calls[0].context.report(ToolProgress{0.6, std::nullopt});
}

}  // namespace drop_session_test
}  // namespace nimbril
