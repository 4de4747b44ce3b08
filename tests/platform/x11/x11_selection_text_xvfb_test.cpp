// Another program's clipboard text read as the UTF-8 bytes it offers, from owners of the test's own
// on an X server of its own: what comes back, or why nothing does, and how long it waits.

#include "app/platform/x11/x11_selection_text.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/support/xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace nimbril {
namespace x11_selection_text_xvfb_test {

using testing::SelectionOwner;
using testing::XvfbServer;
using Manner = SelectionOwner::Manner;
using Outcome = SelectionBytes::Outcome;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds timeout(300);
constexpr std::size_t limit = 64;

TEST(X11SelectionText, ReadsTheOwnersBytesOrSaysWhyThereAreNone) {
    const auto server = XvfbServer::start({"640x480x24"});
    ASSERT_TRUE(server) << "Xvfb did not start";
    auto connection = XcbConnection::open(server->display());
    ASSERT_TRUE(connection.ok());
    X11SelectionText reader(std::move(connection.value()));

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
        // Whether it waits out the time-out (to the millisecond it counts in).
        bool waits;
    };
    const Case cases[] = {
        {"no owner", std::nullopt, "", 0, limit, Outcome::NoOwner, false},
        {"a mark, CRLF and a no-break space", Manner::Utf8, marked, 0, limit, Outcome::Read, false},
        {"an empty text", Manner::Utf8, "", 0, limit, Outcome::Read, false},
        {"exactly the limit", Manner::Utf8, std::string(limit, 'a'), 0, limit, Outcome::Read, false},
        {"one byte over the limit", Manner::Utf8, std::string(limit + 1, 'a'), 0, limit, Outcome::TooLong, false},
        {"far over the limit", Manner::Utf8, longText, 0, limit, Outcome::TooLong, false},
        {"STRING only", Manner::LatinOnly, "caf\xE9", 0, limit, Outcome::NotOffered, false},
        {"32-bit values", Manner::WrongFormat, "", 0, limit, Outcome::NotOffered, false},
        {"in parts", Manner::InParts, longText, 1000, 4096, Outcome::Read, false},
        {"in parts, exactly the limit", Manner::InParts, std::string(200, 'p'), 50, 200, Outcome::Read, false},
        {"in parts, over the limit", Manner::InParts, std::string(201, 'p'), 50, 200, Outcome::TooLong, false},
        {"in parts, broken off", Manner::BreaksOff, longText, 1000, 4096, Outcome::BrokenOff, true},
        {"never answers", Manner::Silent, "", 0, limit, Outcome::NoAnswer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SelectionOwner> owner;
        if (c.manner) {
            owner.emplace(server->display(), *c.manner, c.text, c.partSize);
            ASSERT_TRUE(owner->connected());
        }
        const Clock::time_point start = Clock::now();
        const SelectionBytes read = reader.read(false, timeout, c.limit);
        const auto took = Clock::now() - start;
        EXPECT_EQ(read.outcome, c.outcome);
        if (c.outcome == Outcome::Read) {
            EXPECT_TRUE(read.bytes == c.text) << read.bytes.size() << " bytes of " << c.text.size();
        } else {
            EXPECT_TRUE(read.bytes.empty());
        }
        EXPECT_EQ(read.mayBeReadOtherwise(), c.outcome == Outcome::NotOffered);
        // Once, never twice, however it ends.
        EXPECT_LT(took, timeout * 3 / 2);
        if (c.waits) {
            EXPECT_GE(took, timeout * 9 / 10);
        }
    }
}

}  // namespace x11_selection_text_xvfb_test
}  // namespace nimbril
