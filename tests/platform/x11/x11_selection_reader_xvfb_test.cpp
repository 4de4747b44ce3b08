// Another program's clipboard read on the reader's own thread, from owners of the test's own on an
// X server of its own: what comes back, or why nothing does; that the asking thread never waits;
// that an owner that kept a request waiting costs one wait until the clipboard changes hands; and
// that an answer coming after its request gave up is never taken for a later one.

#include "app/platform/x11/x11_selection_reader.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace nimbril {
namespace x11_selection_reader_xvfb_test {

using testing::SelectionOwner;
using testing::XvfbServer;
using Manner = SelectionOwner::Manner;
using Outcome = SelectionBytes::Outcome;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds answerTime(300);

// The main thread's queue of answers, as the application's event loop would run them.
class Answers {
public:
    X11SelectionReader::Post post() {
        return [this](std::function<void()> task) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
            m_came.notify_all();
        };
    }
    // Runs what came until `done`, for at most `seconds`.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (!m_came.wait_until(lock, until, [&] { return !m_tasks.empty(); })) return false;
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_came;
    std::deque<std::function<void()>> m_tasks;
};

struct Reader {
    Answers answers;
    std::unique_ptr<X11SelectionReader> reader;

    explicit Reader(const std::string& display, bool primary = false) {
        auto connection = XcbConnection::open(display);
        if (!connection.ok()) return;
        X11SelectionReader::Options options;
        options.primary = primary;
        options.answerTime = answerTime;
        options.transferTime = milliseconds(5000);
        reader = X11SelectionReader::open(std::move(connection.value()), options, answers.post());
    }
    // Asks, and waits for the answer as the test's main thread.
    SelectionBytes readText(std::size_t limit, milliseconds* took = nullptr) {
        std::optional<SelectionBytes> got;
        const auto start = Clock::now();
        reader->readText(limit, [&](SelectionBytes read) { got = std::move(read); });
        EXPECT_TRUE(answers.runUntil([&] { return got.has_value(); })) << "no answer came";
        if (took) *took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        return got.value_or(SelectionBytes{});
    }
};

TEST(X11SelectionReader, ReadsTheOwnersTextOrSaysWhyThereIsNone) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);

    constexpr std::size_t limit = 64;
    const std::string marked = "\uFEFFline one\r\nline two\r\n\u00A0end";
    const std::string longText(3000, 'x');
    struct Case {
        const char* name;
        // No owner at all without one.
        std::optional<Manner> manner;
        std::string text;
        std::size_t partSize;
        std::size_t limit;
        Outcome outcome;
        std::string read;
        // Whether it waits out the owner's time (to the millisecond it counts in).
        bool waits;
    };
    const Case cases[] = {
        {"no owner", std::nullopt, "", 0, limit, Outcome::NoOwner, "", false},
        {"a mark, CRLF and a no-break space", Manner::Utf8, marked, 0, limit, Outcome::Read, marked, false},
        {"an empty text", Manner::Utf8, "", 0, limit, Outcome::Read, "", false},
        {"exactly the limit", Manner::Utf8, std::string(limit, 'a'), 0, limit, Outcome::Read, std::string(limit, 'a'), false},
        {"one byte over the limit", Manner::Utf8, std::string(limit + 1, 'a'), 0, limit, Outcome::TooLong, "", false},
        {"far over the limit", Manner::Utf8, longText, 0, limit, Outcome::TooLong, "", false},
        {"an unfinished sequence at the end, as given", Manner::Utf8, "abc\xE9", 0, limit, Outcome::Read, "abc\xE9", false},
        {"STRING only, as UTF-8", Manner::LatinOnly, "caf\xE9", 0, limit, Outcome::Read, "caf\u00E9", false},
        {"32-bit values", Manner::WrongFormat, "", 0, limit, Outcome::NotOffered, "", false},
        {"in parts", Manner::InParts, longText, 1000, 4096, Outcome::Read, longText, false},
        {"in parts, exactly the limit", Manner::InParts, std::string(200, 'p'), 50, 200, Outcome::Read, std::string(200, 'p'), false},
        {"in parts, over the limit", Manner::InParts, std::string(201, 'p'), 50, 200, Outcome::TooLong, "", false},
        {"in parts, broken off", Manner::BreaksOff, longText, 1000, 4096, Outcome::BrokenOff, "", true},
        {"never answers", Manner::Silent, "", 0, limit, Outcome::NoAnswer, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SelectionOwner> owner;
        if (c.manner) {
            owner.emplace(server->display(), *c.manner, c.text, c.partSize);
            ASSERT_TRUE(owner->connected());
        }
        milliseconds took{};
        const SelectionBytes read = reader.readText(c.limit, &took);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_TRUE(read.bytes == c.read) << read.bytes.size() << " bytes of " << c.read.size();
        // Once, never twice, however it ends.
        EXPECT_LT(took, answerTime * 3);
        if (c.waits) {
            EXPECT_GE(took, answerTime * 9 / 10);
        }
    }
}

// Parts that come slowly, each within the owner's time, make a whole text; the primary selection
// is read on a reader of its own, apart from the clipboard.
TEST(X11SelectionReader, SlowPartsAndThePrimarySelection) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader clipboard(server->display());
    Reader primary(server->display(), true);
    ASSERT_TRUE(clipboard.reader && primary.reader);
    const std::string text(1200, 's');
    SelectionOwner slow(server->display(), Manner::SlowParts, text, 300, {.delay = milliseconds(150)});
    SelectionOwner selected(server->display(), Manner::Utf8, "selected", 0, {.primary = true});
    ASSERT_TRUE(slow.connected() && selected.connected());
    const SelectionBytes parts = clipboard.readText(4096);
    EXPECT_EQ(parts.outcome, Outcome::Read);
    EXPECT_TRUE(parts.bytes == text) << parts.bytes.size();
    const SelectionBytes read = primary.readText(64);
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_EQ(read.bytes, "selected");
}

// The thread that asks never waits, a silent owner is waited for once until the clipboard changes
// hands, its late answer is never taken for another request's, and a new owner's text comes exactly.
TEST(X11SelectionReader, ALateOrSilentOwnerCostsOneWaitAndItsAnswerIsDropped) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);

    SelectionOwner silent(server->display(), Manner::Silent);
    ASSERT_TRUE(silent.connected());
    std::optional<SelectionBytes> got;
    const auto asked = Clock::now();
    reader.reader->readText(64, [&](SelectionBytes read) { got = std::move(read); });
    EXPECT_LT(Clock::now() - asked, milliseconds(50)) << "asking returns at once";
    ASSERT_TRUE(reader.answers.runUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->outcome, Outcome::NoAnswer);
    milliseconds took{};
    EXPECT_EQ(reader.readText(64, &took).outcome, Outcome::NoAnswer);
    EXPECT_LT(took, answerTime / 2) << "the same owner is not waited for again";
    EXPECT_EQ(silent.requests().size(), 1u) << "asked once";

    {
        // An owner that answers after its request gave up; then another program copies.
        SelectionOwner late(server->display(), Manner::Late, "the old text", 0, {.delay = answerTime * 2});
        ASSERT_TRUE(late.connected());
        EXPECT_EQ(reader.readText(64).outcome, Outcome::NoAnswer);
        std::this_thread::sleep_for(answerTime * 2);
        SelectionOwner fresh(server->display(), Manner::Utf8, "the new text");
        ASSERT_TRUE(fresh.connected());
        const SelectionBytes read = reader.readText(64);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_EQ(read.bytes, "the new text");
    }
    {
        // An owner that answers each request twice: the second answer is nobody's.
        SelectionOwner twice(server->display(), Manner::AnswersTwice, "once", 0, {.delay = milliseconds(100)});
        ASSERT_TRUE(twice.connected());
        EXPECT_EQ(reader.readText(64).bytes, "once");
        std::this_thread::sleep_for(milliseconds(150));
        const SelectionBytes again = reader.readText(64);
        EXPECT_EQ(again.outcome, Outcome::Read);
        EXPECT_EQ(again.bytes, "once");
    }
}

// The types an owner offers and the forms a plan wants among them; a private type stops the rest.
TEST(X11SelectionReader, ReadsTheFormsOfAPlan) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);
    const auto forms = [&](const SelectionFormsPlan& plan) {
        std::optional<SelectionForms> got;
        reader.reader->readForms(plan, [&](SelectionForms read) { got = std::move(read); });
        EXPECT_TRUE(reader.answers.runUntil([&] { return got.has_value(); }));
        return got.value_or(SelectionForms{});
    };
    SelectionOwner owner(server->display(), Manner::Utf8, "copied text");
    ASSERT_TRUE(owner.connected());
    const SelectionFormsPlan plan{{}, {}, {{"text/uri-list", 1000}, {"text/plain", 1000}}};
    SelectionForms read = forms(plan);
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_EQ(read.types, (std::vector<std::string>{"TARGETS", "UTF8_STRING", "text/plain"}));
    EXPECT_EQ(read.forms, (std::map<std::string, std::string>{{"text/plain", "copied text"}}));
    EXPECT_FALSE(read.isPrivate);

    read = forms({{"UTF8_STRING"}, {}, {{"text/plain", 1000}}});
    EXPECT_TRUE(read.isPrivate);
    EXPECT_TRUE(read.forms.empty()) << "a private copy's text is not read";

    SelectionOwner silent(server->display(), Manner::Silent);
    ASSERT_TRUE(silent.connected());
    read = forms(plan);
    EXPECT_EQ(read.outcome, Outcome::NoAnswer);
    EXPECT_TRUE(read.types.empty() && read.forms.empty());
}

// A reader that goes while an owner keeps it waiting goes at once, and its answer is never given.
TEST(X11SelectionReader, GoesAtOnceWhileAnOwnerKeepsItWaiting) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    auto connection = XcbConnection::open(server->display());
    ASSERT_TRUE(connection.ok());
    Answers answers;
    auto reader = X11SelectionReader::open(std::move(connection.value()), {.answerTime = milliseconds(5000)},
                                           answers.post());
    ASSERT_TRUE(reader);
    SelectionOwner silent(server->display(), Manner::Silent);
    ASSERT_TRUE(silent.connected());
    bool answered = false;
    reader->readText(64, [&](SelectionBytes) { answered = true; });
    for (int i = 0; i < 100 && silent.requests().empty(); ++i) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_FALSE(silent.requests().empty()) << "the owner was asked";
    const auto start = Clock::now();
    reader.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    answers.runUntil([] { return false; }, 0.1);
    EXPECT_FALSE(answered);
}

}  // namespace x11_selection_reader_xvfb_test
}  // namespace nimbril
