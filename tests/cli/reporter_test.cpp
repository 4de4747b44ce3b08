#include "cli/reporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <vector>

namespace nimbril::vesk {
namespace reporter_test {

using namespace std::chrono_literals;
using Json = nlohmann::json;

struct Call {
    std::string kind;  // "post", "end", "remove"
    double at;         // seconds since the run started
    Json body;
};

// The application as the fake client sees it; the fixture sets it up and reads what happened.
struct FakeApplication {
    Time start = Time(1700000000s);
    Time now = start;
    bool down = false;                      // requests fail
    Time upAt = start;                      // requests before this time fail too
    std::chrono::milliseconds failTime{0};  // how long a failing request takes
    bool endpointMissing = false;
    int connects = 0;
    std::vector<Call> calls;       // the requests that succeeded
    std::vector<double> attempts;  // when each post began, failed or not

    double seconds(Time time) const { return std::chrono::duration<double>(time - start).count(); }
};

// Records the requests; fails them while the application is down.
class FakeApi final : public CardApi {
public:
    explicit FakeApi(FakeApplication& app) : m_app(app) {}

    Result<void> post(const Context&, std::string_view from, const Payload& payload) const override {
        EXPECT_EQ(from, "Terminal");
        m_app.attempts.push_back(m_app.seconds(m_app.now));
        return record("post", Json::parse(*encode(payload)));
    }
    Result<void> end(const Context&, std::string_view id, std::string_view state, int dismissAfter) const override {
        return record("end", Json{{"id", id}, {"state", state}, {"dismissAfter", dismissAfter}});
    }
    Result<void> remove(const Context&, std::string_view id) const override {
        return record("remove", Json{{"id", id}});
    }

private:
    Result<void> record(const char* kind, Json body) const {
        if (m_app.down || m_app.now < m_app.upAt) {
            m_app.now += m_app.failTime;
            return wrapError(notRunningError(), "connection refused");
        }
        m_app.calls.push_back({kind, m_app.seconds(m_app.now), std::move(body)});
        return {};
    }
    FakeApplication& m_app;
};

class ReporterTest : public ::testing::Test, public FakeApplication {
protected:
    Outputs outputs;
    Tail& tail = outputs.stream();
    Reporter reporter{[this]() -> Result<std::shared_ptr<const CardApi>> {
                          ++connects;
                          if (endpointMissing) return wrapError(notRunningError(), "no webhook.json");
                          return std::shared_ptr<const CardApi>(std::make_shared<FakeApi>(*this));
                      },
                      Timing{}, [this] { return now; }, outputs,
                      RunInfo{"run-0000abcd", "make test", "project", start}};

    // Runs the reporter's ticks from 2 s up to and including `until` seconds.
    void tickUntil(int until, const std::function<void(int)>& before = nullptr) {
        for (int second = 2; second <= until; ++second) {
            now = start + std::chrono::seconds(second);
            if (before) before(second);
            reporter.update();
        }
    }

    std::vector<double> postTimes() const {
        std::vector<double> times;
        for (const auto& call : calls)
            if (call.kind == "post") times.push_back(call.at);
        return times;
    }

    // The channel on the fake clock: each wait moves the clock to its end, or to the command's end
    // at `endAt` seconds when that comes first.
    Reporter::AwaitEnding endingAt(double endAt) {
        return [this, endAt](Time until) -> std::optional<Ending> {
            const Time end = start + std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(endAt));
            if (end <= until) {
                now = std::max(now, end);
                return Ending{0, 0, false, false, end};
            }
            now = std::max(now, until);
            return std::nullopt;
        };
    }
};

TEST_F(ReporterTest, UnchangedOutputIsPostedAgainEveryRefresh) {
    tail.write("compiling\n");
    tickUntil(33);
    EXPECT_EQ(postTimes(), (std::vector<double>{2, 17, 32}));
    const Json& card = calls.front().body;
    EXPECT_EQ(card["subtitle"], "compiling");
    EXPECT_EQ(card["layout"], "session");
    EXPECT_EQ(card["state"], "running");
    EXPECT_EQ(card["icon"], "terminal.fill");
    EXPECT_EQ(card["data"], Json({{"startedAt", "2023-11-14T22:13:20.000Z"}}));
    EXPECT_EQ(card["facts"], Json::parse(R"([{"label":"In","value":{"type":"text","value":"project"}}])"));
    EXPECT_EQ(card["staleAfter"], "2023-11-14T22:13:52.000Z");
}

TEST_F(ReporterTest, ChangingOutputIsPostedAtMostOnceASecond) {
    tickUntil(6, [&](int second) { tail.write("line " + std::to_string(second) + "\n"); });
    EXPECT_EQ(postTimes(), (std::vector<double>{2, 3, 4, 5, 6}));
    // Several changes within one tick make one post.
    tail.write("a\nb\nc\n");
    reporter.update();
    EXPECT_EQ(postTimes().size(), 6u);
    EXPECT_EQ(calls.back().body["subtitle"], "c");
}

TEST_F(ReporterTest, FailedPostsRestAndReadTheEndpointAgain) {
    endpointMissing = true;
    tail.write("working\n");
    tickUntil(13, [&](int second) { endpointMissing = second < 9; });
    // Attempts at 2 and 7 fail; the one at 12 finds the application that came up at 9.
    EXPECT_EQ(connects, 3);
    EXPECT_EQ(postTimes(), (std::vector<double>{12}));

    // A post that fails on a reachable endpoint drops the client: the next attempt reconnects.
    down = true;
    tail.write("more\n");
    now = start + 14s;
    reporter.update();
    down = false;
    now = start + 18s;
    reporter.update();
    EXPECT_EQ(connects, 3);  // still resting until 19
    now = start + 19s;
    reporter.update();
    EXPECT_EQ(connects, 4);
    EXPECT_EQ(postTimes(), (std::vector<double>{12, 19}));
}

TEST_F(ReporterTest, RestAfterAFailedPostCountsFromTheFailure) {
    down = true;
    failTime = 400ms;  // a post that runs into its deadline
    tail.write("working\n");
    now = start + 2s;
    reporter.update();
    now = start + 7s;
    reporter.update();  // 5 s after the attempt, but only 4.6 s after the failure
    now = start + 7400ms;
    reporter.update();
    EXPECT_EQ(attempts, (std::vector<double>{2, 7.4}));
}

// follow() from the end of the quiet time (2 s) on the fake clock: every post attempt, running and
// final, with the application answering only from `upAt`.
TEST_F(ReporterTest, FollowRetriesExactlyWhenTheRestEndsAndTicksInBetween) {
    struct Case {
        const char* name;
        double upAt;
        std::chrono::milliseconds failTime;
        double endAt;
        std::vector<double> attempts;
    };
    const Case cases[] = {
        {"up from the start: shown at 2, refreshed every 15 s", 0, 0ms, 33.5, {2, 17, 32, 33.5}},
        {"quick failures: 5 s apart, then the tick rhythm again", 9.5, 0ms, 23, {2, 7, 12, 23}},
        {"failures that take 0.4 s: 5 s after each failure", 13, 400ms, 19, {2, 7.4, 12.8, 18.2, 19}},
        {"ends while resting: only the attempts made", 99, 0ms, 9, {2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = start + 2s;
        upAt = start + std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(c.upAt));
        failTime = c.failTime;
        attempts.clear();
        Outputs quiet;
        quiet.stream().write("working\n");
        Reporter follower([this] { return std::shared_ptr<const CardApi>(std::make_shared<FakeApi>(*this)); }, Timing{},
                          [this] { return now; }, quiet, RunInfo{"run-0000abcd", "make", "project", start});
        follower.follow(endingAt(c.endAt));
        EXPECT_EQ(attempts, c.attempts);
    }
}

TEST_F(ReporterTest, FollowPostsChangesOnTheTicksAndFinishes) {
    tail.write("line 0\n");
    now = start + 2s;  // the quiet time is over
    Reporter::AwaitEnding await = endingAt(5.5);
    // The output changes before each wait, so every tick finds something new.
    reporter.follow([&](Time until) {
        tail.write("line " + std::to_string(static_cast<int>(seconds(now))) + "\n");
        return await(until);
    });
    EXPECT_EQ(postTimes(), (std::vector<double>{2, 3, 4, 5, 5.5}));
    EXPECT_EQ(calls.back().kind, "end");
    EXPECT_EQ(calls[calls.size() - 2].body["state"], "success");
}

TEST_F(ReporterTest, ProgressLayoutAndSuccessfulEnd) {
    tail.write("Downloading 40%");
    tickUntil(2);
    tail.write("\rDownloading 60%");
    tickUntil(3);
    const Json& progressCard = calls.back().body;
    EXPECT_EQ(progressCard["layout"], "progress");
    EXPECT_EQ(progressCard["data"]["fraction"], 0.6);
    EXPECT_EQ(progressCard["data"]["step"], "Downloading 60%");
    EXPECT_EQ(progressCard["data"]["startedAt"], "2023-11-14T22:13:20.000Z");

    now = start + 4600ms;
    reporter.finish(Ending{0, 0, false, false, now});
    ASSERT_EQ(calls.size(), 4u);
    const Json& final = calls[2].body;
    EXPECT_EQ(final["state"], "success");
    EXPECT_EQ(final["data"], Json({{"fraction", 1}, {"startedAt", "2023-11-14T22:13:20.000Z"}}));
    EXPECT_FALSE(final.contains("staleAfter"));
    EXPECT_EQ(final["facts"][1], Json::parse(R"({"label":"Took","value":{"type":"duration","seconds":5}})"));
    EXPECT_EQ(final["facts"].size(), 2u);
    EXPECT_EQ(calls[3].body, Json({{"id", "run-0000abcd"}, {"state", "success"}, {"dismissAfter", 900}}));
}

TEST_F(ReporterTest, FailureEndsWithWordsExitCodeAndLongerStay) {
    tail.write("Downloading 40%\rDownloading 70%");
    tickUntil(2);
    tail.write("\rDownloading 80%");
    tickUntil(3);
    tail.write("\nerror: disk full\n");
    now = start + 3s;
    reporter.finish(Ending{2, 0, false, false, now});
    const Json& final = calls[calls.size() - 2].body;
    EXPECT_EQ(final["state"], "failure");
    EXPECT_EQ(final["subtitle"], "Exit 2 \u00B7 error: disk full");
    EXPECT_EQ(final["data"]["fraction"], 0.8);  // kept on failure
    EXPECT_EQ(final["facts"][2], Json::parse(R"({"label":"Exit code","value":{"type":"number","value":2}})"));
    EXPECT_EQ(calls.back().body["dismissAfter"], 3600);
    EXPECT_EQ(calls.back().body["state"], "failure");
}

TEST_F(ReporterTest, SessionCardGetsEndTimeAndSignalWords) {
    tail.write("serving\n");
    tickUntil(2);
    now = start + 2500ms;
    reporter.finish(Ending{143, SIGTERM, false, false, now});
    const Json& final = calls[1].body;
    EXPECT_EQ(final["subtitle"], "Stopped by SIGTERM \u00B7 serving");
    EXPECT_EQ(final["data"]["endedAt"], "2023-11-14T22:13:22.500Z");
    EXPECT_EQ(final["facts"][1]["value"]["seconds"], 3);  // 2.5 s rounds away from zero
}

TEST_F(ReporterTest, InterruptedRunIsTakenDownAndUnshownRunSendsNothing) {
    reporter.finish(Ending{130, SIGINT, true, true, now});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(connects, 0);

    tickUntil(2);
    reporter.finish(Ending{130, SIGINT, true, true, now});
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, "remove");
}

TEST(FailureWords, SignalsByNameElseExitCode) {
    EXPECT_EQ(failureWords(Ending{130, SIGINT}), "Stopped by SIGINT");
    EXPECT_EQ(failureWords(Ending{131, SIGQUIT}), "Stopped by SIGQUIT");
    EXPECT_EQ(failureWords(Ending{2, 0}), "Exit 2");
}

TEST(EndingChannel, DeliversOnceSentAndTimesOutOtherwise) {
    EndingChannel channel;
    EXPECT_FALSE(channel.receiveUntil(std::chrono::steady_clock::now() + 10ms).has_value());
    channel.send(Ending{3});
    auto ending = channel.receiveUntil(std::chrono::steady_clock::now() + 10s);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->code, 3);
}

}  // namespace reporter_test
}  // namespace nimbril::vesk
