// The session's runs off the main thread: a tool that lets its runs go is run on background work
// with the run's cancel token and answers on the main thread; the others stay where they are; a
// live run that an edit cancels ends silently, with the real regex tool as with any other.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "app/platform/background_work.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/regex/regex_tool.h"
#include "app/tools/tool_services.h"
#include "app/tools/tool_stand_ins.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {
namespace tool_session_worker_test {

using namespace std::chrono_literals;
using Blocks = std::vector<ToolBlock>;

// Work on threads of its own; what they hand back waits for the test's thread, which plays the
// main thread, as the event loop's queue does.
class ThreadedWork final : public BackgroundWork {
public:
    ~ThreadedWork() override {
        for (std::thread& thread : m_threads) thread.join();
    }
    void run(Work work) override {
        m_threads.emplace_back([this, work = std::move(work)] {
            if (FollowUp followUp = work()) post(std::move(followUp));
        });
    }
    void post(std::function<void()> task) {
        const std::lock_guard held(m_lock);
        m_main.push_back(std::move(task));
        m_queued.notify_all();
    }
    MainThreadPost poster() {
        return [this](std::function<void()> task) { post(std::move(task)); };
    }
    // Waits until something is queued for the main thread, then runs all of it here.
    bool runMainThread() {
        std::vector<std::function<void()>> tasks;
        {
            std::unique_lock held(m_lock);
            if (!m_queued.wait_for(held, 10s, [this] { return !m_main.empty(); })) return false;
            tasks.swap(m_main);
        }
        for (auto& task : tasks) task();
        return true;
    }
    std::size_t threads() const { return m_threads.size(); }

private:
    std::mutex m_lock;
    std::condition_variable m_queued;
    std::vector<std::function<void()>> m_main;
    std::vector<std::thread> m_threads;
};

// A live tool whose run waits until the test lets it go, noting the thread it ran on; it answers
// inside its run or, `late`, from a thread of its own after the run has returned.
class GatedTool final : public NotchTool {
public:
    GatedTool(bool onWorker, bool late) : m_onWorker(onWorker), m_late(late) {
        m_descriptor = ToolDescriptor{"tool.gated", "Gated", "wrench"};
        ToolField input;
        input.id = "input";
        input.kind = {ToolFieldKind::Code{}};
        m_descriptor.fields = {input};
        m_descriptor.live = true;
    }
    ~GatedTool() override {
        if (m_answering.joinable()) m_answering.join();
    }
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    bool runsOnWorker(const std::string&) const override { return m_onWorker; }
    void run(const std::string&, const ToolValues& values, const RunContext& context, RunDone done) override {
        ranOn = std::this_thread::get_id();
        entered.set_value();
        released.wait();
        Blocks answer{ToolBlock::status("read " + values.text("input").value_or(""), Tone::Neutral)};
        if (context.cancel.isCancelled()) return done(ToolError::cancelled());
        if (!m_late) return done(std::move(answer));
        m_answering = std::thread([done = std::move(done), answer = std::move(answer)] {
            std::this_thread::sleep_for(20ms);
            done(answer);
        });
    }

    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<std::thread::id> ranOn;

private:
    ToolDescriptor m_descriptor;
    bool m_onWorker;
    bool m_late;
    std::thread m_answering;
};

class ToolSessionWorkerTest : public ::testing::Test {
protected:
    ManualClock clock{100};
    ManualScheduler scheduler{clock};
};

TEST_F(ToolSessionWorkerTest, ARunTheToolLetsGoIsMadeOnAWorkerAndAnsweredOnTheMainThread) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "answered after the run" : "answered inside the run");
        ThreadedWork work;
        auto tool = std::make_shared<GatedTool>(true, late);
        auto session = ToolSession::make(tool, {scheduler, nullptr, work.poster(), &work});
        const std::string pasted(1 << 20, 'x');
        session->setValue(ToolValue::text(pasted), "input");
        scheduler.advance(ToolSession::kLiveRunDelay);

        // The live run has started and the main thread is free: it reads and edits meanwhile.
        ASSERT_EQ(tool->entered.get_future().wait_for(10s), std::future_status::ready);
        EXPECT_NE(tool->ranOn.load(), std::this_thread::get_id());
        EXPECT_TRUE(session->isRunning());
        EXPECT_TRUE(session->blocks().empty());
        EXPECT_EQ(work.threads(), 1u);

        tool->release.set_value();
        ASSERT_TRUE(work.runMainThread());
        EXPECT_FALSE(session->isRunning());
        EXPECT_EQ(session->blocks(), (Blocks{ToolBlock::status("read " + pasted, Tone::Neutral)}));
    }
}

TEST_F(ToolSessionWorkerTest, ARunTheToolKeepsIsMadeWhereTheSessionIs) {
    ThreadedWork work;
    auto tool = std::make_shared<GatedTool>(false, false);
    tool->release.set_value();
    auto session = ToolSession::make(tool, {scheduler, nullptr, work.poster(), &work});
    session->setValue(ToolValue::text("abc"), "input");
    scheduler.advance(ToolSession::kLiveRunDelay);
    EXPECT_EQ(tool->ranOn.load(), std::this_thread::get_id());
    EXPECT_EQ(work.threads(), 0u);
    EXPECT_EQ(session->blocks(), (Blocks{ToolBlock::status("read abc", Tone::Neutral)}));
}

// A scripted worker tool that answers at once; the background work runs when the test says.
class CountingTool final : public NotchTool {
public:
    CountingTool() {
        m_descriptor = ToolDescriptor{"tool.counting", "Counting", "wrench"};
        ToolField input;
        input.id = "input";
        input.kind = {ToolFieldKind::Code{}};
        m_descriptor.fields = {input};
        m_descriptor.actions = {{"count", "Count", std::nullopt, VeskAction::Role::Primary}};
        m_descriptor.live = true;
    }
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    bool runsOnWorker(const std::string&) const override { return true; }
    void run(const std::string&, const ToolValues& values, const RunContext&, RunDone done) override {
        read.push_back(values.text("input").value_or(""));
        done(Blocks{ToolBlock::status(std::to_string(read.back().size()) + " characters", Tone::Neutral)});
    }
    std::vector<std::string> read;

private:
    ToolDescriptor m_descriptor;
};

bool showsCancelled(const Blocks& blocks) {
    for (const ToolBlock& block : blocks)
        if (const auto* status = block.as<ToolBlock::Status>(); status && status->text == "Cancelled") return true;
    return false;
}

// Cancelled before a worker reached it: a pressed action says "Cancelled", a live run that an
// edit replaced ends silently and the tool never runs for it.
TEST_F(ToolSessionWorkerTest, ARunCancelledBeforeItsWorkerStartsNeverReachesTheTool) {
    QueuedBackgroundWork work;
    auto tool = std::make_shared<CountingTool>();
    auto session = ToolSession::make(tool, {scheduler, nullptr, [](std::function<void()> task) { task(); }, &work});
    std::vector<Blocks> seen;
    const Subscription watching = session->subscribe([&] { seen.push_back(session->blocks()); });

    session->setValue(ToolValue::text("ab"), "input");
    scheduler.advance(ToolSession::kLiveRunDelay);
    ASSERT_EQ(work.pending(), 1u);
    session->setValue(ToolValue::text("abc"), "input");
    work.runAll();
    EXPECT_TRUE(tool->read.empty());
    EXPECT_FALSE(session->isRunning());
    scheduler.advance(ToolSession::kLiveRunDelay);
    work.runAll();
    EXPECT_EQ(tool->read, std::vector<std::string>{"abc"});
    EXPECT_EQ(session->blocks(), (Blocks{ToolBlock::status("3 characters", Tone::Neutral)}));
    for (const Blocks& shown : seen) EXPECT_FALSE(showsCancelled(shown));

    session->start("count");
    session->cancelRun();
    work.runAll();
    EXPECT_EQ(tool->read, std::vector<std::string>{"abc"});
    EXPECT_EQ(session->blocks(), (Blocks{ToolBlock::status("Cancelled", Tone::Neutral)}));
}

// The regex tool answers a cancelled search with "cancelled"; while a person types, that answer
// never shows: the output stays as it was until the newest search answers.
TEST_F(ToolSessionWorkerTest, TypingInTheRegexToolNeverShowsCancelled) {
    QueuedBackgroundWork searches;
    auto regex = std::make_shared<RegexTool>(RegexTool::Ports{.background = searches});
    auto session = ToolSession::make(regex, {scheduler, nullptr, [](std::function<void()> task) { task(); }});
    std::vector<Blocks> seen;
    const Subscription watching = session->subscribe([&] { seen.push_back(session->blocks()); });
    const auto answerFor = [](const char* text) { return RegexTool::blocks("a+", {}, text); };

    session->setValue(ToolValue::text("a+"), "pattern");
    session->setValue(ToolValue::text("caab"), "text");
    scheduler.advance(ToolSession::kLiveRunDelay);
    searches.runAll();
    ASSERT_EQ(session->blocks(), answerFor("caab"));

    struct Case {
        const char* typed;
        const char* then;
    };
    for (const Case& c : {Case{"caab a", "caab aa"}, Case{"b", "ba"}, Case{"aaaa", ""}}) {
        SCOPED_TRACE(c.typed);
        const Blocks before = session->blocks();
        session->setValue(ToolValue::text(c.typed), "text");
        scheduler.advance(ToolSession::kLiveRunDelay);
        ASSERT_EQ(searches.pending(), 1u);
        // The next keystroke comes while that search is still going.
        session->setValue(ToolValue::text(c.then), "text");
        searches.runAll();
        EXPECT_EQ(session->blocks(), before);
        EXPECT_FALSE(session->isRunning());
        scheduler.advance(ToolSession::kLiveRunDelay);
        searches.runAll();
        EXPECT_EQ(session->blocks(), answerFor(c.then));
    }
    ASSERT_FALSE(seen.empty());
    for (const Blocks& shown : seen) EXPECT_FALSE(showsCancelled(shown));
}

// Every live built-in tool with a field to type in, handed a long paste, leaves the main thread at
// once: its run goes to the background work, by the session or by the tool itself, and the answer
// comes from there.
TEST_F(ToolSessionWorkerTest, EveryLiveBuiltInToolTakesALongPasteOffTheMainThread) {
    QueuedBackgroundWork work;
    Prompter prompter{clock};
    ToolStandIns standIns;
    ToolServices services = standIns.services(clock, scheduler, prompter);
    services.background = work;
    services.toMainThread = [](std::function<void()> task) { task(); };
    const std::string pasted(1 << 18, 'x');
    std::vector<std::string> checked;
    for (const std::shared_ptr<NotchTool>& tool : BuiltinTools::make(services)) {
        const ToolDescriptor& descriptor = tool->descriptor();
        if (!descriptor.live) continue;
        const ToolField* typed = nullptr;
        for (const ToolField& field : descriptor.fields)
            if (!typed && (field.kind.is<ToolFieldKind::Code>() || field.kind.is<ToolFieldKind::Text>() ||
                           field.kind.is<ToolFieldKind::Color>()))
                typed = &field;
        if (!typed) continue;  // numbers and switches only: nothing long can be typed
        SCOPED_TRACE(descriptor.id);
        auto session = ToolSession::make(tool, {scheduler, nullptr, services.toMainThread, &work});
        session->reveal(typed->id);
        session->setValue(ToolValue::text(pasted), typed->id);
        scheduler.advance(ToolSession::kLiveRunDelay);
        EXPECT_GE(work.pending(), 1u) << "the run stayed on the main thread";
        EXPECT_TRUE(session->isRunning());
        work.runAll();
        EXPECT_FALSE(session->isRunning());
        EXPECT_FALSE(session->blocks().empty());
        checked.push_back(descriptor.id);
    }
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string>{"tool.aspect", "tool.color", "tool.contrast", "tool.cron",
                                                 "tool.encode", "tool.hash", "tool.json", "tool.jwt", "tool.qr",
                                                 "tool.regex", "tool.timestamp", "tool.units", "tool.uuid"}));
}

}  // namespace tool_session_worker_test
}  // namespace nimbril
