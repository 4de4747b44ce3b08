// Another program's clipboard read on the reader's own thread, from owners of the test's own and
// xclip on an X server of its own: what comes back, or why nothing does; that the asking thread
// never waits; that an owner that kept a request waiting costs one wait until the clipboard changes
// hands; that an answer coming after its request gave up is never taken for a later one; and that
// an owner whose transfer in parts was given up is let finish, free for other programs again.

#include "app/platform/x11/x11_selection_reader.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/platform/x11/xclip_owner.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace nimbril {
namespace x11_selection_reader_xvfb_test {

using testing::SelectionOwner;
using testing::XclipOwner;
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

    explicit Reader(const std::string& display, bool primary = false, milliseconds patience = answerTime,
                    milliseconds drain = X11SelectionReader::Options{}.drainTime) {
        auto connection = XcbConnection::open(display);
        if (!connection.ok()) return;
        X11SelectionReader::Options options;
        options.primary = primary;
        options.answerTime = patience;
        options.drainTime = drain;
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
    SelectionForms readForms(const SelectionFormsPlan& plan) {
        std::optional<SelectionForms> got;
        reader->readForms(plan, [&](SelectionForms read) { got = std::move(read); });
        EXPECT_TRUE(answers.runUntil([&] { return got.has_value(); })) << "no answer came";
        return got.value_or(SelectionForms{});
    }
};

// Until `done`, for a few seconds at most: generous for a loaded machine.
bool eventually(const std::function<bool()>& done, milliseconds patience = milliseconds(5000)) {
    for (const auto until = Clock::now() + patience; Clock::now() < until;) {
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return done();
}

// A COMPOUND_TEXT: ASCII, then Cyrillic (ISO 8859-5 designated to the right half), then Latin-1 again.
const std::string kCompound =
    "abc \x1b\x2d\x4c\xbf\xe0\xd8\xd2\xd5\xe2 \x1b\x2d\x41"
    "caf\xe9";
const std::string kCompoundAsUtf8 = "abc \u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9";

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
        SelectionOwner::Options options = {};
    };
    const auto only = [](const char* form, const char* type = "") {
        return SelectionOwner::Options{.form = form, .type = type};
    };
    const auto announcing = [](std::uint32_t size) { return SelectionOwner::Options{.announced = size}; };
    const Case cases[] = {
        {"no owner", std::nullopt, "", 0, limit, Outcome::NoOwner, "", false},
        {"a mark, CRLF and a no-break space", Manner::Utf8, marked, 0, limit, Outcome::Read, marked, false},
        {"an empty text", Manner::Utf8, "", 0, limit, Outcome::Read, "", false},
        {"exactly the limit", Manner::Utf8, std::string(limit, 'a'), 0, limit, Outcome::Read, std::string(limit, 'a'),
         false},
        {"one byte over the limit", Manner::Utf8, std::string(limit + 1, 'a'), 0, limit, Outcome::TooLong, "", false},
        {"far over the limit", Manner::Utf8, longText, 0, limit, Outcome::TooLong, "", false},
        {"an unfinished sequence at the end, as given", Manner::Utf8, "abc\xE9", 0, limit, Outcome::Read, "abc\xE9",
         false},
        {"STRING only, as UTF-8", Manner::LatinOnly, "caf\xE9", 0, limit, Outcome::Read, "caf\u00E9", false},
        {"32-bit values", Manner::WrongFormat, "", 0, limit, Outcome::NotOffered, "", false},
        {"COMPOUND_TEXT only", Manner::OnlyForm, kCompound, 0, limit, Outcome::Read, kCompoundAsUtf8, false,
         only("COMPOUND_TEXT")},
        {"TEXT given as COMPOUND_TEXT", Manner::OnlyForm, kCompound, 0, limit, Outcome::Read, kCompoundAsUtf8, false,
         only("TEXT", "COMPOUND_TEXT")},
        {"TEXT given as STRING", Manner::OnlyForm, "caf\xE9", 0, limit, Outcome::Read, "caf\u00E9", false,
         only("TEXT", "STRING")},
        {"TEXT given as UTF8_STRING", Manner::OnlyForm, "caf\u00E9", 0, limit, Outcome::Read, "caf\u00E9", false,
         only("TEXT", "UTF8_STRING")},
        {"TEXT given as TEXT, as UTF-8", Manner::OnlyForm, "caf\u00E9", 0, limit, Outcome::Read, "caf\u00E9", false,
         only("TEXT")},
        {"text/plain only, as UTF-8", Manner::OnlyForm, "na\u00EFve", 0, limit, Outcome::Read, "na\u00EFve", false,
         only("text/plain")},
        {"COMPOUND_TEXT over the limit once in UTF-8", Manner::OnlyForm, "\x1b\x2d\x4c" + std::string(40, '\xbf'), 0,
         limit, Outcome::TooLong, "", false, only("COMPOUND_TEXT")},
        {"no form of a text", Manner::OnlyForm, "\x89PNG", 0, limit, Outcome::NotOffered, "", false, only("image/png")},
        {"a text's target given as an image", Manner::OnlyForm, "\x89PNG", 0, limit, Outcome::NotOffered, "", false,
         only("UTF8_STRING", "image/png")},
        {"in parts", Manner::InParts, longText, 1000, 4096, Outcome::Read, longText, false},
        {"in parts, exactly the limit", Manner::InParts, std::string(200, 'p'), 50, 200, Outcome::Read,
         std::string(200, 'p'), false},
        {"in parts, announced over the limit", Manner::InParts, std::string(301, 'p'), 50, 200, Outcome::TooLong, "",
         false},
        {"in parts, announced under the limit and over it in all", Manner::InParts, std::string(301, 'p'), 50, 200,
         Outcome::TooLong, "", false, announcing(0)},
        {"in parts, one part over the limit", Manner::InParts, std::string(900, 'p'), 300, 200, Outcome::TooLong, "",
         false, announcing(100)},
        {"in parts, broken off", Manner::BreaksOff, longText, 1000, 4096, Outcome::BrokenOff, "", true},
        {"never answers", Manner::Silent, "", 0, limit, Outcome::NoAnswer, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SelectionOwner> owner;
        if (c.manner) {
            owner.emplace(server->display(), *c.manner, c.text, c.partSize, c.options);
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
        // Read whole or given up, a transfer in parts goes on to the owner's end.
        if (c.manner == Manner::InParts) {
            EXPECT_TRUE(eventually([&] { return owner->transfersEnded() == 1; })) << "the owner was let finish";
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

// What is made of a text read is made on the reader's thread, and only its outcome is run on the
// thread that asked, through the application's queue; a reader that ends first runs it not at all.
TEST(X11SelectionReader, MakesWhatItReadIntoTheAnswerOnItsOwnThread) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);
    const std::string text(5000, 't');
    SelectionOwner owner(server->display(), Manner::Utf8, text, 0);
    ASSERT_TRUE(owner.connected());

    const std::thread::id asking = std::this_thread::get_id();
    std::optional<std::thread::id> madeOn;
    std::optional<std::thread::id> answeredOn;
    std::optional<std::size_t> made;
    reader.reader->readTextThen(64 * 1024, [&](SelectionBytes read) -> std::function<void()> {
        madeOn = std::this_thread::get_id();
        return [&, size = read.bytes.size()] {
            answeredOn = std::this_thread::get_id();
            made = size;
        };
    });
    ASSERT_TRUE(reader.answers.runUntil([&] { return made.has_value(); }));
    EXPECT_EQ(*made, text.size());
    EXPECT_NE(madeOn, asking);
    EXPECT_EQ(answeredOn, asking);

    bool ran = false;
    reader.reader->readTextThen(64 * 1024,
                                [&ran](SelectionBytes) -> std::function<void()> { return [&ran] { ran = true; }; });
    reader.reader.reset();
    reader.answers.runUntil([] { return false; }, 0.5);
    EXPECT_FALSE(ran) << "no answer once the reader is gone";
}

// The thread that asks never waits, and a silent owner is waited for once until the clipboard
// changes hands.
TEST(X11SelectionReader, ASilentOwnerCostsOneWait) {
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
}

// An answer that comes after its request gave up, or a second answer to a request that ended,
// lands while the next request waits for a slower owner: it is never taken for that one's.
TEST(X11SelectionReader, ALateOrSecondAnswerIsNotTakenForTheRequestThatWaits) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    // Long enough for each answer below to land well inside the wait of the next request.
    constexpr milliseconds patience(1000);
    Reader reader(server->display(), false, patience);
    ASSERT_TRUE(reader.reader);
    {
        // Its answer lands half a wait after its request gave up.
        SelectionOwner late(server->display(), Manner::Late, "the late answer", 0, {.delay = patience * 3 / 2});
        ASSERT_TRUE(late.connected());
        EXPECT_EQ(reader.readText(64).outcome, Outcome::NoAnswer);
        // Another program copies and answers after most of a wait.
        SelectionOwner fresh(server->display(), Manner::Late, "the new text", 0, {.delay = patience * 4 / 5});
        ASSERT_TRUE(fresh.connected());
        const SelectionBytes read = reader.readText(64);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_EQ(read.bytes, "the new text");
    }
    {
        // It answers each request at once and again, of other bytes, into the same property, which
        // the next request uses again.
        SelectionOwner twice(server->display(), Manner::AnswersTwice, "once", 0, {.delay = patience * 2 / 5});
        ASSERT_TRUE(twice.connected());
        EXPECT_EQ(reader.readText(64).bytes, "once");
        SelectionOwner fresh(server->display(), Manner::Late, "the new text", 0, {.delay = patience * 4 / 5});
        ASSERT_TRUE(fresh.connected());
        const SelectionBytes read = reader.readText(64);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_EQ(read.bytes, "the new text");
    }
}

// An owner that keeps sending is read to the end however long the whole takes, each part within
// its time; one whose announced size is over the limit is told at once and still let finish, as
// is one whose reader ends in the middle of its transfer.
TEST(X11SelectionReader, ATransferInPartsIsBoundByItsPartsAndItsOwnerAlwaysFinishes) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);
    {
        // Thirty parts, two thirds of a wait apart: many waits in all.
        std::string text;
        for (int i = 0; text.size() < 3000; ++i) text += "part " + std::to_string(i) + "\n";
        SelectionOwner slow(server->display(), Manner::SlowParts, text, 100, {.delay = answerTime * 2 / 3});
        ASSERT_TRUE(slow.connected());
        const SelectionBytes read = reader.readText(4096);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_TRUE(read.bytes == text) << read.bytes.size() << " bytes of " << text.size();
    }
    {
        SelectionOwner slow(server->display(), Manner::SlowParts, std::string(1000, 's'), 100,
                            {.delay = answerTime / 2});
        ASSERT_TRUE(slow.connected());
        milliseconds took{};
        EXPECT_EQ(reader.readText(500, &took).outcome, Outcome::TooLong);
        EXPECT_LT(took, answerTime) << "told before the parts came";
        EXPECT_EQ(slow.transfersEnded(), 0);
        EXPECT_TRUE(eventually([&] { return slow.transfersEnded() == 1; })) << "the owner was let finish";
        // Read again by a reader that may take it all, it comes whole.
        const SelectionBytes again = reader.readText(4096);
        EXPECT_EQ(again.outcome, Outcome::Read);
        EXPECT_EQ(again.bytes, std::string(1000, 's'));
    }
    {
        SelectionOwner slow(server->display(), Manner::SlowParts, std::string(1000, 'e'), 100,
                            {.delay = answerTime / 3});
        ASSERT_TRUE(slow.connected());
        reader.reader->readText(4096, [](SelectionBytes) { ADD_FAILURE() << "an ended reader answered"; });
        for (int i = 0; i < 200 && slow.requests().empty(); ++i) std::this_thread::sleep_for(milliseconds(10));
        std::this_thread::sleep_for(answerTime);
        ASSERT_EQ(slow.transfersEnded(), 0) << "the reader ends in the middle of the transfer";
        reader.reader.reset();
        EXPECT_EQ(slow.transfersEnded(), 1) << "the owner was let finish before the reader's window went";
        reader.answers.runUntil([] { return false; }, 0.2);
    }
}

// A transfer given up is taken away for the drain's time at most: an owner that sends for ever
// is then forgotten, and the next request to it goes ahead (given up at the limit in its turn)
// instead of waiting for an end that never comes; one that ends within that time is let finish.
TEST(X11SelectionReader, ATransferGivenUpIsTakenAwayForTheDrainsTimeAtMost) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    constexpr milliseconds drain(2000);
    Reader reader(server->display(), false, answerTime, drain);
    ASSERT_TRUE(reader.reader);
    {
        SelectionOwner endless(server->display(), Manner::Endless, std::string(1000, 'e'), 100);
        ASSERT_TRUE(endless.connected());
        EXPECT_EQ(reader.readText(500).outcome, Outcome::TooLong);
        milliseconds took{};
        EXPECT_EQ(reader.readText(500, &took).outcome, Outcome::TooLong) << "the next request went ahead";
        EXPECT_GE(took, drain / 2) << "after the first was drained for a while";
        EXPECT_EQ(endless.requests().size(), 2u);
        EXPECT_EQ(endless.transfersEnded(), 0);
    }
    {
        // Ten parts, each a fortieth of the drain's time after the last was taken.
        SelectionOwner slow(server->display(), Manner::SlowParts, std::string(1000, 's'), 100, {.delay = drain / 40});
        ASSERT_TRUE(slow.connected());
        EXPECT_EQ(reader.readText(300).outcome, Outcome::TooLong);
        EXPECT_TRUE(eventually([&] { return slow.transfersEnded() == 1; })) << "the owner was let finish";
        const SelectionBytes again = reader.readText(4096);
        EXPECT_EQ(again.outcome, Outcome::Read);
        EXPECT_EQ(again.bytes, std::string(1000, 's'));
    }
}

// xclip, which serves one transfer at a time and waits for each part to be taken: a text given up
// for the limit of a paste or of the history's forms leaves it free, and another program reads the
// whole text; a text in a type of xclip's choosing is read as UTF-8.
TEST(X11SelectionReader, XclipIsFreeForOthersAfterEveryGivenUpTransfer) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    std::string text;
    text.reserve(2'000'100);
    for (int i = 0; text.size() < 2'000'000; ++i) text += "line " + std::to_string(i) + " of the copied text\n";
    // xclip drops a request that comes while it still sends a given-up transfer's last parts (it
    // heeds only that transfer's events until its end), so a read that gets no answer is asked
    // again; an owner left waiting for ever answers none of them.
    const auto readWholeByAnother = [&] {
        std::optional<testing::XclipRead> other;
        for (int attempt = 0; attempt < 3 && !other; ++attempt)
            other = testing::xclipRead(server->display(), milliseconds(3000));
        ASSERT_TRUE(other.has_value()) << "another program's reads did not end";
        EXPECT_TRUE(other->bytes == text) << other->bytes.size() << " bytes of " << text.size();
        std::cerr << "another program read the whole copy in " << other->took.count() << " ms\n";
    };
    Reader reader(server->display());
    ASSERT_TRUE(reader.reader);
    {
        XclipOwner owner(server->display(), text);
        ASSERT_TRUE(owner.owns());
        EXPECT_EQ(reader.readText(1'000'000).outcome, Outcome::TooLong);
        ASSERT_NO_FATAL_FAILURE(readWholeByAnother());
        const SelectionForms forms = reader.readForms({{}, {}, {{"text/plain", 1'000'000}}});
        EXPECT_EQ(forms.outcome, Outcome::Read);
        EXPECT_TRUE(forms.forms.empty()) << "a text over the limit is left out";
        ASSERT_NO_FATAL_FAILURE(readWholeByAnother());
        // And one under the limit is read whole by the reader, after the others.
        const SelectionBytes read = reader.readText(4'000'000);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_TRUE(read.bytes == text) << read.bytes.size();
    }
    {
        // xclip answers every target in the type it was given: an image is no text.
        XclipOwner owner(server->display(), "\x89PNG\r\n", "image/png");
        ASSERT_TRUE(owner.owns());
        EXPECT_EQ(reader.readText(64).outcome, Outcome::NotOffered);
    }
    {
        // xclip answers every target in the type it was given: text/plain here.
        XclipOwner owner(server->display(), "na\u00EFve", "text/plain");
        ASSERT_TRUE(owner.owns());
        const SelectionBytes read = reader.readText(64);
        EXPECT_EQ(read.outcome, Outcome::Read);
        EXPECT_EQ(read.bytes, "na\u00EFve");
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
    auto reader =
        X11SelectionReader::open(std::move(connection.value()), {.answerTime = milliseconds(5000)}, answers.post());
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
