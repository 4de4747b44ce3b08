#include "app/sources/builtins/usage/cursor_usage.h"

#include "app/base/base64.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/database/sqlite_database_reader.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"

#include "tests/sources/usage/remote_usage_fakes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {
namespace cursor_usage_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Kind = UsageOutcome::Kind;

// A state database like the editor's, holding `value` as the token row's bytes.
void writeDatabase(const fs::path& file, const std::optional<std::string>& value) {
    fs::create_directories(file.parent_path());
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE ItemTable (key TEXT UNIQUE ON CONFLICT REPLACE, value BLOB)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (value) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(database, "INSERT INTO ItemTable VALUES ('cursorAuth/accessToken', ?)", -1, &insert,
                           nullptr);
        sqlite3_bind_blob(insert, 1, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    sqlite3_close(database);
}

std::string utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// A token whose payload is `claims`, in Base64url without padding.
std::string tokenWith(const json& claims) {
    std::string payload = base64Encode(claims.dump());
    while (!payload.empty() && payload.back() == '=') payload.pop_back();
    for (char& c : payload) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return "eyJhbGciOiJIUzI1NiJ9." + payload + ".c2lnbmF0dXJl";
}

TEST(CursorStoredText, DecodesUtf16AndUtf8Alike) {
    struct Case {
        std::string bytes;
        std::optional<std::string> expected;
    };
    for (const Case& c :
         {Case{utf16("\"tok.en\""), "tok.en"}, Case{"tok.en\n", "tok.en"}, Case{"a", "a"},
          Case{std::string("a\0", 2), std::string("a\0", 2)}, Case{"abc", "abc"}, Case{"\"\" \n", std::nullopt},
          Case{"\xff\xfe", std::nullopt}, Case{std::string("\x00\xd8\x00\x00", 4), std::nullopt}}) {
        EXPECT_EQ(RemoteUsage::decodeStoredText(c.bytes), c.expected) << c.bytes.size() << " bytes";
    }
}

TEST(CursorClaims, PayloadsNeedingPaddingDecodeAndOnePieceFails) {
    // {"sub":"ab"} encodes to 16 characters, {"sub":"a"} to 14, which need "==".
    for (const char* sub : {"ab", "a", "abc"})
        EXPECT_EQ(RemoteUsage::jwtClaims(tokenWith({{"sub", sub}})), json({{"sub", sub}})) << sub;
    EXPECT_EQ(RemoteUsage::jwtClaims("onlyonepiece"), std::nullopt);
    EXPECT_EQ(RemoteUsage::jwtClaims("a.!!!!.c"), std::nullopt);
    EXPECT_EQ(RemoteUsage::jwtClaims("a." + base64Encode("[1]") + ".c"), std::nullopt);
}

TEST(CursorSummary, MeterTableFollowsThePlanOverallPoolAndOnDemand) {
    struct Case {
        const char* name;
        json summary;
        std::optional<double> month;
        std::optional<double> onDemand;
    };
    const Case cases[] = {
        {"plan percent", {{"individualUsage", {{"plan", {{"enabled", true}, {"totalPercentUsed", 42}}}}}}, 0.42, {}},
        {"plan off, overall",
         {{"individualUsage", {{"plan", {{"enabled", false}}}, {"overall", {{"used", 5}, {"limit", 20}}}}}},
         0.25,
         {}},
        {"auto percent", {{"individualUsage", {{"plan", {{"autoPercentUsed", 30}}}}}}, 0.3, {}},
        {"zero limit, pool not consulted",
         {{"individualUsage",
           {{"plan", {{"used", 10}, {"limit", 0}}}, {"onDemand", {{"enabled", true}, {"used", 1}, {"limit", 4}}}}},
          {"teamUsage", {{"pooled", {{"used", 30}, {"limit", 120}}}}}},
         {},
         0.25},
        {"team pool", {{"teamUsage", {{"pooled", {{"used", 30}, {"limit", 120}}}}}}, 0.25, {}},
        {"on demand",
         {{"individualUsage",
           {{"plan", {{"totalPercentUsed", 10}}}, {"onDemand", {{"enabled", true}, {"used", 1250}, {"limit", 5000}}}}}},
         0.1,
         0.25},
        {"on demand not enabled",
         {{"individualUsage", {{"plan", {{"totalPercentUsed", 10}}}, {"onDemand", {{"used", 1250}, {"limit", 5000}}}}}},
         0.1,
         {}},
    };
    for (const Case& c : cases) {
        const UsageOutcome outcome = RemoteUsage::parseCursor(c.summary, 100);
        ASSERT_EQ(outcome.kind, Kind::reading) << c.name;
        const auto& meters = outcome.value->meters;
        std::optional<double> month;
        std::optional<double> demand;
        for (const Meter& meter : meters) {
            if (meter.label == "Month") month = meter.fraction;
            if (meter.label == "On-demand") demand = meter.fraction;
        }
        EXPECT_EQ(month, c.month) << c.name;
        EXPECT_EQ(demand, c.onDemand) << c.name;
        if (month && demand) {
            EXPECT_EQ(meters.front().label, "Month") << c.name;
        }
        EXPECT_TRUE(outcome.value->hasPlanLimits) << c.name;
        EXPECT_EQ(outcome.value->fetchedAt, 100) << c.name;
    }
}

TEST(CursorSummary, OnDemandCarriesDollarsAndTheCycleEnd) {
    const json summary = {{"billingCycleEnd", "2025-07-01"},
                          {"individualUsage", {{"onDemand", {{"enabled", true}, {"used", 1250}, {"limit", 5000}}}}}};
    const UsageOutcome outcome = RemoteUsage::parseCursor(summary, 0);
    ASSERT_EQ(outcome.kind, Kind::reading);
    ASSERT_EQ(outcome.value->meters.size(), 1u);
    const Meter& meter = outcome.value->meters.front();
    EXPECT_EQ(meter.used, TypedValue::currency(12.5, "USD"));
    EXPECT_EQ(meter.limit, TypedValue::currency(50, "USD"));
    EXPECT_EQ(meter.resetsAt, 1751328000.0);
}

TEST(CursorSummary, UnlimitedWithoutFiguresHasNoLimitsAndNothingUsableFails) {
    const UsageOutcome unlimited = RemoteUsage::parseCursor({{"isUnlimited", true}}, 0);
    ASSERT_EQ(unlimited.kind, Kind::reading);
    EXPECT_TRUE(unlimited.value->meters.empty());
    EXPECT_FALSE(unlimited.value->hasPlanLimits);
    const UsageOutcome both = RemoteUsage::parseCursor(
        {{"isUnlimited", true}, {"individualUsage", {{"plan", {{"totalPercentUsed", 1}}}}}}, 0);
    EXPECT_TRUE(both.value->hasPlanLimits);
    EXPECT_EQ(RemoteUsage::parseCursor({{"individualUsage", {{"plan", json::object()}}}}, 0).kind, Kind::failed);
    EXPECT_EQ(RemoteUsage::parseCursor(json::object(), 0).kind, Kind::failed);
}

TEST(CursorPlan, WordsAreCapitalised) {
    EXPECT_EQ(RemoteUsage::cursorPlan({{"membershipType", "pro_student"}}), "Pro Student");
    EXPECT_EQ(RemoteUsage::cursorPlan({{"membershipType", "__ultra__"}}), "Ultra");
    EXPECT_EQ(RemoteUsage::cursorPlan({{"membershipType", "ßtar"}}), "SStar");
    EXPECT_EQ(RemoteUsage::cursorPlan({{"membershipType", ""}}), std::nullopt);
    EXPECT_EQ(RemoteUsage::cursorPlan({{"membershipType", 3}}), std::nullopt);
}

class CursorReaderTest : public testing::TempFolderTest, protected testing::RemoteUsageFakes {
protected:
    CursorReaderTest() : RemoteUsageFakes(1000) { ports.databases = databases; }

    std::optional<UsageOutcome> read(const fs::path& database, double now = 1000) {
        std::optional<UsageOutcome> outcome;
        RemoteUsage::cursor(ports, database, now, [&outcome](UsageOutcome o) { outcome = std::move(o); });
        return outcome;
    }

    fs::path database() const { return folder / "Cursor/User/globalStorage/state.vscdb"; }
    const std::string address = "https://cursor.test/api/usage-summary";

    const SqliteDatabaseReader databases;
    RemoteUsage::Ports ports =
        remotePorts(folder, {.cursorWeb = "https://cursor.test", .githubAPI = "", .grokAPI = "", .grokSignInHost = ""});
};

TEST_F(CursorReaderTest, SendsTheSessionCookieAndReadsTheSummary) {
    const std::string token = tokenWith({{"sub", "auth0|user_42"}, {"exp", 2000}});
    writeDatabase(database(), utf16("\"" + token + "\""));
    web.answer(address,
               HttpAnswer{200, R"({"individualUsage":{"plan":{"totalPercentUsed":42}}})", HttpError::none, {}});
    const auto outcome = read(database());
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->meters.front().fraction, 0.42);
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests().front().headers.back(),
              (std::pair<std::string, std::string>{"Cookie", "WorkosCursorSessionToken=user_42%3A%3A" + token}));
}

TEST_F(CursorReaderTest, TheDatabaseIsReadOffTheMainThread) {
    const std::string token = tokenWith({{"sub", "auth0|user_42"}, {"exp", 2000}});
    writeDatabase(database(), utf16("\"" + token + "\""));
    web.answer(address,
               HttpAnswer{200, R"({"individualUsage":{"plan":{"totalPercentUsed":42}}})", HttpError::none, {}});
    QueuedBackgroundWork background;
    ports.background = background;
    std::optional<UsageOutcome> outcome;
    RemoteUsage::cursor(ports, database(), 1000, [&outcome](UsageOutcome o) { outcome = std::move(o); });
    EXPECT_FALSE(outcome) << "answered before the database was read";
    EXPECT_EQ(background.pending(), 1u);
    EXPECT_TRUE(web.requests().empty());
    background.runAll();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(web.requests().size(), 1u);
}

TEST_F(CursorReaderTest, ExpiredOrMissingSignInsAreSignedOutWithoutARequest) {
    struct Case {
        std::string_view name;
        std::optional<std::string> stored;
        Kind kind = Kind::signedOut;
    };
    const Case cases[] = {
        {"expired", tokenWith({{"sub", "u"}, {"exp", 999}}), Kind::signedOut},
        {"expired as text", tokenWith({{"sub", "u"}, {"exp", "999"}}), Kind::signedOut},
        {"no row", std::nullopt, Kind::signedOut},
        {"one piece", "onepiece", Kind::failed},
        {"only bars", tokenWith({{"sub", "|||"}}), Kind::failed},
        {"no sub", tokenWith({{"exp", 2000}}), Kind::failed},
    };
    for (const Case& c : cases) {
        fs::remove(database());
        writeDatabase(database(), c.stored);
        const auto outcome = read(database());
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(outcome->kind, c.kind) << c.name;
    }
    EXPECT_EQ(read(folder / "missing.vscdb")->kind, Kind::signedOut);
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(CursorReaderTest, WithoutADatabaseReaderTheEditorIsSignedOutWithoutARequest) {
    writeDatabase(database(), tokenWith({{"sub", "auth0|user_42"}, {"exp", 2000}}));
    web.answer(address,
               HttpAnswer{200, R"({"individualUsage":{"plan":{"totalPercentUsed":42}}})", HttpError::none, {}});
    const NoDatabaseReader noDatabases;
    ports.databases = noDatabases;
    const auto outcome = read(database());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, Kind::signedOut);
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(CursorReaderTest, AnswersMapToOutcomes) {
    writeDatabase(database(), tokenWith({{"sub", "plain-user"}}));
    struct Case {
        int status;
        const char* body;
        Kind kind;
    };
    for (const Case& c : {Case{401, "", Kind::signedOut}, Case{403, "", Kind::signedOut}, Case{404, "", Kind::failed},
                          Case{500, "", Kind::failed}, Case{200, "[]", Kind::failed}}) {
        web.answer(address, HttpAnswer{c.status, c.body, HttpError::none, {}});
        EXPECT_EQ(read(database())->kind, c.kind) << c.status;
    }
    EXPECT_NE(web.requests().back().headers.back().second.find("=plain-user%3A%3A"), std::string::npos);
}

TEST_F(CursorReaderTest, ADatabaseHeldLockedCountsAsSignedOut) {
    writeDatabase(database(), tokenWith({{"sub", "u"}}));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(RemoteUsage::cursorToken(databases, database()), std::nullopt);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(RemoteUsage::cursorToken(databases, database()));
}

TEST_F(CursorReaderTest, MarksInTheHomePathNeitherAddParametersNorNameAnotherFile) {
    const fs::path odd = folder / "we?ird#100%25/state.vscdb";
    writeDatabase(odd, "odd-token");
    writeDatabase(folder / "we", "other-token");
    EXPECT_EQ(RemoteUsage::cursorToken(databases, odd), "odd-token");
    EXPECT_EQ(readOnlyDatabaseURI("/a?b#c%d/x"), "file:/a%3Fb%23c%25d/x?mode=ro");
    // Opening read-only never creates a missing database.
    EXPECT_EQ(RemoteUsage::cursorToken(databases, folder / "absent.vscdb"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "absent.vscdb"));
}

}  // namespace cursor_usage_test
}  // namespace nimbril
