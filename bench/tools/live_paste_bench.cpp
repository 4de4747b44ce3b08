// A 1 MB paste into each live tool, as a person pastes it into the open tool: the time the main
// thread spends on it (the edit, the start of the live run, and bringing its answer in), apart
// from the work done meanwhile on the worker threads. Each should stay well under 100 ms: the
// notch, the local API and the hooks wait for nothing longer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/background_work.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/qr/qr_code_codec.h"
#include "app/tools/tool_services.h"
#include "app/tools/tool_stand_ins.h"
#include "app/tools/tool_sessions.h"

namespace {

using namespace nimbril;
using Clock = std::chrono::steady_clock;

// Work that waits until the benchmark runs it on a thread of its own, where its time is not the
// main thread's; its follow-ups, and whatever is posted to the main thread, run on the caller's.
class WorkerThread final : public BackgroundWork {
public:
    void run(Work work) override {
        const std::lock_guard held(m_lock);
        m_waiting.push_back(std::move(work));
    }
    void post(std::function<void()> task) {
        const std::lock_guard held(m_lock);
        m_main.push_back(std::move(task));
    }
    // Runs every waiting work item on a worker thread and returns what the main thread must now do.
    std::vector<std::function<void()>> workOffMain() {
        std::vector<Work> waiting;
        {
            const std::lock_guard held(m_lock);
            waiting.swap(m_waiting);
        }
        std::vector<std::function<void()>> followUps;
        std::thread worker([&] {
            for (Work& work : waiting)
                if (FollowUp followUp = work()) followUps.push_back(std::move(followUp));
        });
        worker.join();
        const std::lock_guard held(m_lock);
        for (auto& task : m_main) followUps.push_back(std::move(task));
        m_main.clear();
        return followUps;
    }
    bool idle() {
        const std::lock_guard held(m_lock);
        return m_waiting.empty() && m_main.empty();
    }

private:
    std::mutex m_lock;
    std::vector<Work> m_waiting;
    std::vector<std::function<void()>> m_main;
};

// About 1 MB of what people paste into each kind of field.
std::string paste(const std::string& toolID) {
    std::string text;
    if (toolID == "tool.json") {
        text = "[";
        for (int i = 0; text.size() < 1'000'000; ++i)
            text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"name\":\"item\",\"ok\":true}";
        return text + "]";
    }
    while (text.size() < 1'000'000) text += "lorem ipsum 12 km dolor sit amet, 2026-09-26 ";
    return text;
}

// The one worker of the tools and of their sessions.
WorkerThread& work() {
    static WorkerThread shared;
    return shared;
}

void pasteInto(benchmark::State& state, std::shared_ptr<NotchTool> tool, std::string fieldID) {
    ManualClock clock{1790412067};
    ManualScheduler scheduler{clock};
    WorkerThread& work = ::work();
    const MainThreadPost post = [&work](std::function<void()> task) { work.post(std::move(task)); };
    auto session = ToolSession::make(tool, {scheduler, nullptr, post, &work});
    session->reveal(fieldID);
    const std::string pasted = paste(tool->descriptor().id);
    double worst = 0;
    int turn = 0;
    for (auto _ : state) {
        // Two pastes in turn, so that every one is an edit.
        const std::string text = pasted + (turn++ % 2 ? "a" : "b");
        Clock::duration onMain{};
        Clock::time_point start = Clock::now();
        session->setValue(ToolValue::text(text), fieldID);
        scheduler.advance(ToolSession::kLiveRunDelay);
        onMain += Clock::now() - start;
        while (session->isRunning() || !work.idle()) {
            std::vector<std::function<void()>> followUps = work.workOffMain();
            start = Clock::now();
            for (auto& followUp : followUps) followUp();
            onMain += Clock::now() - start;
        }
        const double seconds = std::chrono::duration<double>(onMain).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    ManualClock clock{1790412067};
    ManualScheduler scheduler{clock};
    Prompter prompter{clock};
    ToolStandIns standIns;
    ToolServices services = standIns.services(clock, scheduler, prompter);
    services.background = work();
    services.toMainThread = [](std::function<void()> task) { work().post(std::move(task)); };
    services.qrCodec = std::make_shared<QRCodeCodec>();
    for (const std::shared_ptr<NotchTool>& tool : BuiltinTools::make(services)) {
        const ToolDescriptor& descriptor = tool->descriptor();
        if (!descriptor.live) continue;
        for (const ToolField& field : descriptor.fields) {
            const ToolFieldKind& kind = field.kind;
            if (!kind.is<ToolFieldKind::Code>() && !kind.is<ToolFieldKind::Text>() && !kind.is<ToolFieldKind::Color>())
                continue;
            benchmark::RegisterBenchmark(("BM_PasteInto/" + descriptor.id).c_str(), pasteInto, tool, field.id)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(5);
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
