#include "app/tools/tool_sessions.h"

#include <gtest/gtest.h>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/tool_options.h"

namespace nimbril {
namespace tool_session_test {

// A tool whose answers the test gives: runs and previews wait, with the moment they were asked.
class ScriptedTool final : public NotchTool {
public:
    struct Run {
        std::string action;
        ToolValues values;
        RunContext context;
        RunDone done;
        double at;
    };
    struct Preview {
        ToolValues values;
        double at;
    };

    ScriptedTool(ToolDescriptor descriptor, const Clock& clock) : m_descriptor(std::move(descriptor)), m_clock(clock) {}

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override {
        runs.push_back({action, values, context, std::move(done), m_clock.now()});
    }
    std::optional<ToolValues> revise(const ToolValues& values, const ToolTrigger& trigger) override {
        triggers.push_back(trigger);
        return reviser ? reviser(values, trigger) : std::nullopt;
    }
    void preview(const ToolValues& values, const RunContext&, PreviewDone done) override {
        previews.push_back({values, m_clock.now()});
        done(previewLine);
    }

    std::vector<Run> runs;
    std::vector<Preview> previews;
    std::vector<ToolTrigger> triggers;
    std::function<std::optional<ToolValues>(const ToolValues&, const ToolTrigger&)> reviser;
    std::optional<std::string> previewLine;

private:
    ToolDescriptor m_descriptor;
    const Clock& m_clock;
};

ToolField field(std::string id, ToolFieldKind kind, std::optional<ToolValue> defaultValue = std::nullopt) {
    ToolField made;
    made.id = std::move(id);
    made.kind = std::move(kind);
    made.defaultValue = std::move(defaultValue);
    return made;
}

ToolDescriptor liveSpec() {
    ToolDescriptor d{"tool.test", "Test", "wrench"};
    d.fields = {
        field("input", {ToolFieldKind::Code{}}),
        field("mode", {ToolFieldKind::Choice{{{"fast", "Fast"}, {"slow", "Slow"}}}}, ToolValue::choice("fast"))};
    d.actions = {{"format", "Format", std::nullopt, VeskAction::Role::Primary}, {"minify", "Minify"}};
    d.live = true;
    return d;
}

class ToolSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedTool> tool(ToolDescriptor descriptor) {
        made.push_back(std::make_shared<ScriptedTool>(std::move(descriptor), clock));
        return made.back();
    }
    // A pressed action's answer holds its session, which holds the tool: the runs still held
    // let go of them.
    void TearDown() override {
        for (const auto& t : made) t->runs.clear();
    }
    ToolSession::Services services() {
        return {scheduler, &defaults, [this](std::function<void()> work) { mainThread.push_back(std::move(work)); }};
    }
    std::shared_ptr<ToolSession> session(const std::shared_ptr<ScriptedTool>& t) {
        return ToolSession::make(t, services());
    }
    void runMainThread() {
        auto work = std::move(mainThread);
        mainThread.clear();
        for (auto& w : work) w();
    }

    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    MemoryDefaultsStore defaults;
    std::vector<std::function<void()>> mainThread;
    std::vector<std::shared_ptr<ScriptedTool>> made;
};

// A still picture writes the preview line directly; observers hear of real changes only.
TEST_F(ToolSessionTest, APreviewWrittenDirectlyIsShownAndToldOnce) {
    auto s = session(tool(liveSpec()));
    int told = 0;
    const Subscription watching = s->subscribe([&told] { ++told; });
    s->setPreview(std::string("About 1.2 MB, from 9.8 MB"));
    s->setPreview(std::string("About 1.2 MB, from 9.8 MB"));
    EXPECT_EQ(s->preview(), std::optional<std::string>("About 1.2 MB, from 9.8 MB"));
    EXPECT_EQ(told, 1);
    s->setPreview(std::nullopt);
    EXPECT_FALSE(s->preview());
    EXPECT_EQ(told, 2);
    // Nothing runs for it.
    EXPECT_TRUE(made.back()->runs.empty());
}

TEST_F(ToolSessionTest, StartingValuesAreDefaultsThenRememberedOnes) {
    ToolDescriptor d = liveSpec();
    d.fields.push_back(field("size", {ToolFieldKind::Number{}}, ToolValue::number(1)));
    defaults.set("tool.options.tool.test", DefaultsData{R"({"mode":"slow"})"});
    EXPECT_EQ(ToolSession::startingValues(d, &defaults),
              (ToolValues{{{"mode", ToolValue::choice("slow")}, {"size", ToolValue::number(1)}}}));
    d.remembersInputs = false;
    EXPECT_EQ(ToolSession::startingValues(d, &defaults),
              (ToolValues{{{"mode", ToolValue::choice("fast")}, {"size", ToolValue::number(1)}}}));
}

TEST_F(ToolSessionTest, ThreeQuickEditsMakeOneLiveRunAndOnePreview) {
    auto t = tool(liveSpec());
    t->previewLine = "3 characters";
    auto s = session(t);
    for (const char* text : {"a", "ab", "abc"}) {
        s->setValue(ToolValue::text(text), "input");
        scheduler.advance(0.1);
    }
    // The last edit was at 100.2.
    scheduler.advance(0.5);
    ASSERT_EQ(t->runs.size(), 1u);
    EXPECT_NEAR(t->runs[0].at, 100.42, 1e-9);
    EXPECT_EQ(t->runs[0].action, "format") << "the live action is the first action";
    EXPECT_EQ(t->runs[0].values.text("input"), "abc");
    ASSERT_EQ(t->previews.size(), 1u);
    EXPECT_NEAR(t->previews[0].at, 100.45, 1e-9);
    EXPECT_EQ(s->preview(), "3 characters");
    EXPECT_TRUE(s->isRunning());
    EXPECT_EQ(t->triggers, (std::vector<ToolTrigger>{ToolTrigger::field("input"), ToolTrigger::field("input"),
                                                     ToolTrigger::field("input")}));
    t->runs[0].done(std::vector<ToolBlock>{{ToolBlock::Text{"ABC"}}});
    EXPECT_FALSE(s->isRunning());
    EXPECT_EQ(s->blocks(), (std::vector<ToolBlock>{{ToolBlock::Text{"ABC"}}}));
}

TEST_F(ToolSessionTest, TheLiveActionIsTheFirstEvenHiddenOrLive) {
    struct Case {
        const char* name;
        std::vector<ToolActionSpec> actions;
        const char* action;
    };
    const Case cases[] = {
        {"no actions", {}, "live"},
        {"a hidden first action",
         {{"decode", "Decode", std::nullopt, VeskAction::Role::Default, true}, {"b", "B"}},
         "decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolDescriptor d = liveSpec();
        d.actions = c.actions;
        auto t = tool(d);
        auto s = session(t);
        s->scheduleLiveRun(0);
        scheduler.runDue();
        ASSERT_EQ(t->runs.size(), 1u);
        EXPECT_EQ(t->runs[0].action, c.action);
        EXPECT_TRUE(t->triggers.empty()) << "a live run does not ask for a revision";
    }
}

TEST_F(ToolSessionTest, AToolThatIsNotLiveOpenedWithTextNeverRuns) {
    ToolDescriptor d = liveSpec();
    d.live = false;
    auto t = tool(d);
    ToolSessions sessions(services());
    auto s = sessions.session(t, ToolInput::text("{}"));
    s->scheduleLiveRun(0);
    scheduler.advance(5);
    EXPECT_TRUE(t->runs.empty());
    EXPECT_EQ(s->values().text("input"), "{}");
    EXPECT_EQ(t->previews.size(), 1u) << "the opener's text is an edit: it asks for a preview";
}

TEST_F(ToolSessionTest, APressedActionRevisesCancelsTheLiveRunAndRuns) {
    auto t = tool(liveSpec());
    t->reviser = [](const ToolValues& values, const ToolTrigger& trigger) -> std::optional<ToolValues> {
        if (trigger != ToolTrigger::action("minify")) return std::nullopt;
        ToolValues revised = values;
        revised.values["input"] = ToolValue::text("revised");
        return revised;
    };
    auto s = session(t);
    s->setValue(ToolValue::text("x"), "input");
    s->start("minify");
    scheduler.advance(1);
    ASSERT_EQ(t->runs.size(), 1u) << "the pending live run was cancelled";
    EXPECT_EQ(t->runs[0].action, "minify");
    EXPECT_EQ(t->runs[0].values.text("input"), "revised");
    EXPECT_EQ(t->triggers.back(), ToolTrigger::action("minify"));
}

TEST_F(ToolSessionTest, ASupersededRunsAnswerAndProgressAreDropped) {
    auto t = tool(liveSpec());
    auto s = session(t);
    s->start("format");
    ASSERT_EQ(t->runs.size(), 1u);
    t->runs[0].context.report({0.5, "first"});
    runMainThread();
    EXPECT_EQ(s->progress(), (ToolProgress{0.5, "first"}));
    s->start("minify");
    EXPECT_TRUE(t->runs[0].context.cancel.isCancelled()) << "a second press cancels the first";
    EXPECT_EQ(s->progress(), std::nullopt);
    t->runs[0].context.report({0.9, "first"});
    runMainThread();
    EXPECT_EQ(s->progress(), std::nullopt) << "a superseded run's progress is dropped";
    t->runs[0].done(std::vector<ToolBlock>{{ToolBlock::Text{"late"}}});
    EXPECT_TRUE(s->blocks().empty());
    EXPECT_TRUE(s->isRunning());
    t->runs[1].done(std::vector<ToolBlock>{{ToolBlock::Text{"second"}}});
    EXPECT_EQ(s->blocks(), (std::vector<ToolBlock>{{ToolBlock::Text{"second"}}}));
    t->runs[1].context.report({1.0, "after"});
    runMainThread();
    EXPECT_EQ(s->progress(), std::nullopt) << "progress after the end is dropped";
}

TEST_F(ToolSessionTest, ASlowLiveRunIsSupersededByTheNextEdit) {
    auto t = tool(liveSpec());
    auto s = session(t);
    s->setValue(ToolValue::text("slow"), "input");
    scheduler.advance(0.3);
    ASSERT_EQ(t->runs.size(), 1u);
    s->setValue(ToolValue::text("fast"), "input");
    EXPECT_TRUE(t->runs[0].context.cancel.isCancelled()) << "the next edit cancels the live run in flight";
    scheduler.advance(0.3);
    ASSERT_EQ(t->runs.size(), 2u);
    t->runs[1].done(std::vector<ToolBlock>{{ToolBlock::Text{"FAST"}}});
    t->runs[0].done(std::vector<ToolBlock>{{ToolBlock::Text{"SLOW"}}});
    EXPECT_EQ(s->blocks(), (std::vector<ToolBlock>{{ToolBlock::Text{"FAST"}}}));
    EXPECT_FALSE(s->isRunning());
}

TEST_F(ToolSessionTest, FailuresBecomeOneStatusBlock) {
    struct Case {
        const char* name;
        ToolError error;
        ToolBlock block;
    };
    const Case cases[] = {
        {"cancelled", ToolError::cancelled(), ToolBlock::status("Cancelled", Tone::Neutral)},
        {"failed", ToolError::failed("That went wrong."), ToolBlock::status("That went wrong.", Tone::Critical)},
        {"unsupported", ToolError::unsupported(), ToolBlock::status("This tool can’t do that.", Tone::Critical)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = tool(liveSpec());
        auto s = session(t);
        s->setBlocks({{ToolBlock::Text{"earlier"}}});
        s->start("format");
        s->cancelRun();
        EXPECT_TRUE(t->runs[0].context.cancel.isCancelled());
        t->runs[0].done(c.error);
        EXPECT_EQ(s->blocks(), std::vector<ToolBlock>{c.block});
        EXPECT_FALSE(s->isRunning());
    }
}

TEST_F(ToolSessionTest, PickedRunsOnlyAToolsPickedAction) {
    auto without = tool(liveSpec());
    auto s = session(without);
    s->picked();
    scheduler.advance(1);
    EXPECT_TRUE(without->runs.empty());

    ToolDescriptor d = liveSpec();
    d.actions.push_back({"picked", "Picked", std::nullopt, VeskAction::Role::Default, true});
    auto with = tool(d);
    auto p = session(with);
    p->setValue(ToolValue::text("#fff"), "input");
    p->picked();
    scheduler.advance(1);
    ASSERT_EQ(with->runs.size(), 1u);
    EXPECT_EQ(with->runs[0].action, "picked");
}

TEST_F(ToolSessionTest, ApplyingTheOpenersInput) {
    ToolDescriptor d{"tool.test", "Test", "wrench"};
    ToolField text = field("input", {ToolFieldKind::Text{}});
    text.showWhen = ToolCondition{"source", {"text"}};
    d.fields = {field("source", {ToolFieldKind::Choice{{{"file", "File"}, {"text", "Text"}}}}), text,
                field("files", {ToolFieldKind::File{{"public.item"}, true}})};
    // Remembered values would come back with every reset.
    d.remembersInputs = false;
    auto t = tool(d);
    auto s = session(t);
    s->setValue(ToolValue::choice("file"), "source");
    s->setBlocks({{ToolBlock::Text{"kept"}}});

    s->apply(ToolInput::none());
    EXPECT_EQ(s->values().find("source")->as<ToolValue::Choice>()->option, "file") << "none keeps everything";
    EXPECT_EQ(s->blocks().size(), 1u);

    s->apply(ToolInput::text("hello"));
    EXPECT_EQ(s->values(), (ToolValues{{{"source", ToolValue::choice("text")}, {"input", ToolValue::text("hello")}}}))
        << "the hidden target is revealed first";
    EXPECT_TRUE(s->blocks().empty());

    s->apply(ToolInput::files({"file:///a.png"}));
    EXPECT_EQ(s->values(), (ToolValues{{{"files", ToolValue::files({"file:///a.png"})}}}));

    ToolDescriptor noText{"tool.other", "Other", "x"};
    noText.fields = {field("size", {ToolFieldKind::Number{}}, ToolValue::number(2))};
    noText.remembersInputs = false;
    auto other = session(tool(noText));
    other->setValue(ToolValue::number(5), "size");
    other->setBlocks({{ToolBlock::Text{"old"}}});
    other->apply(ToolInput::text("x"));
    EXPECT_EQ(other->values(), (ToolValues{{{"size", ToolValue::number(2)}}})) << "reset, and nothing set";
    EXPECT_TRUE(other->blocks().empty());
}

TEST_F(ToolSessionTest, EditsOfARememberingToolAreSaved) {
    auto t = tool(liveSpec());
    auto s = session(t);
    s->setValue(ToolValue::choice("slow"), "mode");
    EXPECT_EQ(defaults.dataValue("tool.options.tool.test"), (DefaultsData{R"({"mode":"slow"})"}));
    ToolDescriptor forgetful = liveSpec();
    forgetful.id = "tool.forgetful";
    forgetful.remembersInputs = false;
    auto f = session(tool(forgetful));
    f->setValue(ToolValue::choice("slow"), "mode");
    EXPECT_FALSE(defaults.contains("tool.options.tool.forgetful"));
}

TEST_F(ToolSessionTest, TheTableKeepsRememberingToolsSessions) {
    ToolSessions sessions(services());
    auto t = tool(liveSpec());
    auto first = sessions.session(t, ToolInput::text("one"));
    first->setBlocks({{ToolBlock::Text{"out"}}});
    EXPECT_EQ(sessions.session(t, ToolInput::none()), first);
    EXPECT_EQ(first->blocks().size(), 1u) << "reopening without input keeps the output";

    ToolDescriptor forgetful = liveSpec();
    forgetful.remembersInputs = false;
    auto f = tool(forgetful);
    EXPECT_NE(sessions.session(f, ToolInput::none()), sessions.session(f, ToolInput::none()));
    auto preset = sessions.preset(f, {{"input", ToolValue::text("shown")}}, {{ToolBlock::Text{"preset"}}});
    EXPECT_EQ(sessions.find("tool.test"), preset) << "a preset is filed even for a tool that does not remember";
    EXPECT_EQ(preset->values().text("input"), "shown");
    EXPECT_TRUE(f->runs.empty());
}

TEST_F(ToolSessionTest, AChangedSpecCarriesTheValuesThatStillFit) {
    ToolSessions sessions(services());
    auto before = tool(liveSpec());
    auto old = sessions.session(before, ToolInput::text("abc"));
    old->setValue(ToolValue::choice("slow"), "mode");
    old->setBlocks({{ToolBlock::Text{"old"}}});

    ToolDescriptor changed = liveSpec();
    changed.fields = {field("input", {ToolFieldKind::Choice{{{"x", "X"}}}}),
                      field("mode", {ToolFieldKind::Number{}}, ToolValue::number(1))};
    auto after = tool(changed);
    auto renewed = sessions.session(after, ToolInput::none());
    EXPECT_NE(renewed, old);
    EXPECT_EQ(renewed->values(), (ToolValues{{{"input", ToolValue::choice("abc")}, {"mode", ToolValue::number(1)}}}))
        << "text turns into a choice unchecked; a choice does not fit a number";
    EXPECT_TRUE(renewed->blocks().empty());
    EXPECT_EQ(sessions.find("tool.test"), renewed);
}

TEST_F(ToolSessionTest, AReleasedSessionsWaitsDoNothing) {
    auto t = tool(liveSpec());
    {
        auto s = session(t);
        s->setValue(ToolValue::text("x"), "input");
    }
    scheduler.advance(1);
    EXPECT_TRUE(t->runs.empty());
    EXPECT_TRUE(t->previews.empty());
}

}  // namespace tool_session_test
}  // namespace nimbril
