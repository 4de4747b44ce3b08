#include <gtest/gtest.h>

#include <memory>

#include "app/platform/background_work.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/settings/components/custom_vesk_editor.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"

namespace nimbril::testing {
namespace custom_vesk_editor_test {

constexpr const char* kURL = "https://api.example.org/stats";

class CustomVeskEditorTest : public ::testing::Test {
protected:
    CustomVesk sample(std::string id = "abcd1234") {
        CustomVesk vesk;
        vesk.id = std::move(id);
        vesk.name = "Latency";
        vesk.url = kURL;
        return vesk;
    }
    std::string testOnce(CustomVeskEditor& editor) {
        int calls = 0;
        editor.test([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(editor.isTesting());
        return editor.outcome() ? CustomVeskEditor::outcomeText(*editor.outcome(), "en_US") : "<none>";
    }

    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
    CustomVeskStore store{std::nullopt, secrets};
    FakeHttpClient web;
};

TEST_F(CustomVeskEditorTest, TheAddressDecidesTheHintAndTheButtons) {
    struct Case {
        const char* url;
        const char* name;
        bool hint;
        bool canTest;
        bool canSave;
    } cases[] = {
        {"", "Latency", false, false, false},
        {"   ", "Latency", false, false, false},
        {"ftp://files.example.org/x", "Latency", true, false, false},
        {"not an address", "Latency", true, false, false},
        {"http://api.example.org/x", "Latency", false, true, true},
        {"https://api.example.org/x", "Latency", false, true, true},
        {"HTTPS://api.example.org/x", "Latency", false, true, true},
        {"  https://api.example.org/x ", "Latency", false, true, false},
        {"https://api.example.org/x", " \t ", false, true, false},
    };
    for (const Case& c : cases) {
        CustomVesk vesk = sample();
        vesk.url = c.url;
        vesk.name = c.name;
        CustomVeskEditor editor(store, web, vesk);
        SCOPED_TRACE(c.url);
        EXPECT_EQ(editor.hint().has_value(), c.hint);
        if (c.hint) {
            EXPECT_EQ(*editor.hint(), "Use a web address that starts with https://");
        }
        EXPECT_EQ(editor.canTest(), c.canTest);
        EXPECT_EQ(editor.canSave(), c.canSave);
    }
}

TEST_F(CustomVeskEditorTest, AddSaveAndDeleteFollowTheStore) {
    CustomVeskEditor adding(store, web, sample());
    EXPECT_TRUE(adding.isNew());
    EXPECT_EQ(adding.confirmTitle(), "Add");
    EXPECT_EQ(adding.tokenPrompt(), "Optional, sent as a Bearer token");
    adding.remove();  // a new vesk has no Delete
    adding.token = "s3cret";
    adding.save();
    ASSERT_EQ(store.vesks().size(), 1u);
    EXPECT_EQ(secrets->read("abcd1234.token", "builtin.custom"), "s3cret");

    CustomVesk stored = store.vesks().front();
    stored.headers = {{"X-Team", "core"}};
    store.save(stored);
    CustomVeskEditor editing(store, web, store.vesks().front());
    EXPECT_FALSE(editing.isNew());
    EXPECT_EQ(editing.confirmTitle(), "Save");
    EXPECT_EQ(editing.tokenPrompt(), "Saved · type to replace");
    EXPECT_TRUE(editing.token.empty());
    editing.vesk.format = CustomVesk::Format::currency;
    editing.vesk.unit = "EUR";
    editing.vesk.format = CustomVesk::Format::percent;  // hides the unit, which stays
    editing.vesk.refreshMinutes = 7;                    // from a hand-written file: kept
    editing.save();
    ASSERT_EQ(store.vesks().size(), 1u);
    EXPECT_EQ(store.vesks().front().unit, "EUR");
    EXPECT_EQ(store.vesks().front().refreshMinutes, 7);
    EXPECT_EQ(store.vesks().front().headers, stored.headers);
    EXPECT_EQ(secrets->read("abcd1234.token", "builtin.custom"), "s3cret") << "an empty field keeps the token";

    CustomVeskEditor deleting(store, web, store.vesks().front());
    deleting.remove();
    EXPECT_TRUE(store.vesks().empty());
    EXPECT_FALSE(secrets->read("abcd1234.token", "builtin.custom"));
}

// The keyring answers later, as while its prompt waits for the person: the sheet reads as saved
// meanwhile and hears the keyring's answer; a refusal is told on the sheet.
TEST_F(CustomVeskEditorTest, ATokenSavedThroughAKeyringThatAnswersLaterIsToldOnTheSheet) {
    struct Case {
        bool keyringKeepsIt;
        std::optional<std::string> told;
    };
    const Case cases[] = {{true, std::nullopt}, {false, std::string("The keyring didn't keep the token.")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyringKeepsIt ? "kept" : "refused");
        auto keyring = std::make_shared<MemorySecretsStore>();
        QueuedBackgroundWork work;
        CustomVeskStore slow{std::nullopt, std::make_shared<BackgroundSecretsStore>(keyring, work)};
        work.runAll();
        keyring->setAvailable(c.keyringKeepsIt);
        CustomVeskEditor editor(slow, web, sample());
        editor.token = "s3cret";
        int settled = 0;
        editor.save([&] { ++settled; });
        EXPECT_EQ(settled, 0);
        EXPECT_TRUE(editor.isSaving());
        EXPECT_FALSE(editor.canSave()) << "a second save while the keyring has yet to answer";
        EXPECT_EQ(editor.tokenPrompt(), "Saved · type to replace");
        EXPECT_EQ(slow.vesks().size(), 1u) << "the record waits for nothing";
        work.runAll();
        EXPECT_EQ(settled, 1);
        EXPECT_FALSE(editor.isSaving());
        EXPECT_EQ(editor.tokenError(), c.told);
        EXPECT_EQ(keyring->read(CustomVeskStore::tokenName("abcd1234"), CustomVeskStore::kTokenOwner).has_value(),
                  c.keyringKeepsIt);
    }
}

// A sheet closed before the keyring answered is not told; nothing breaks.
TEST_F(CustomVeskEditorTest, AnAnswerAfterTheSheetClosedFindsNobody) {
    auto keyring = std::make_shared<MemorySecretsStore>();
    QueuedBackgroundWork work;
    CustomVeskStore slow{std::nullopt, std::make_shared<BackgroundSecretsStore>(keyring, work)};
    work.runAll();
    int settled = 0;
    {
        CustomVeskEditor editor(slow, web, sample());
        editor.token = "s3cret";
        editor.save([&] { ++settled; });
    }
    work.runAll();
    EXPECT_EQ(settled, 0);
    EXPECT_EQ(keyring->read(CustomVeskStore::tokenName("abcd1234"), CustomVeskStore::kTokenOwner), "s3cret");
}

TEST_F(CustomVeskEditorTest, AnIncompleteVeskIsNotSaved) {
    CustomVesk vesk = sample();
    vesk.name = "  ";
    CustomVeskEditor editor(store, web, vesk);
    editor.save();
    EXPECT_TRUE(store.vesks().empty());
}

TEST_F(CustomVeskEditorTest, TheTestShowsTheValueOrWhyNot) {
    struct Case {
        int status;
        const char* body;
        const char* path;
        CustomVesk::Format format;
        const char* shown;
    } cases[] = {
        {500, "oops", "", CustomVesk::Format::number, "The server answered 500"},
        {404, "{}", "", CustomVesk::Format::number, "The server answered 404"},
        {200, R"({"d":1,"c":2,"b":3,"a":4})", "", CustomVesk::Format::number,
         "The response holds more fields. Add one to the path: a, b, c."},
        {200, "[1,2,3]", "", CustomVesk::Format::number, "The response is a list of 3. Pick one, like [0]."},
        {200, R"({"data":[1,2,3]})", "data", CustomVesk::Format::number,
         "“data” is a list of 3. Pick one, like data[0]."},
        {200, R"({"data":null})", "data", CustomVesk::Format::number, "“data” is empty (null) in the response."},
        {200, R"({"data":1})", "nope", CustomVesk::Format::number, "Nothing at “nope” in the response."},
        {200, "", "", CustomVesk::Format::number, "The response isn’t JSON, and it isn’t a plain number either."},
        {200, R"({"v":"high"})", "v", CustomVesk::Format::number, "Expected a number, found “high”."},
        {200, R"({"v":"high"})", "v", CustomVesk::Format::text, "high"},
        {200, R"({"data":{"n":42}})", "data.n", CustomVesk::Format::number, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        web.answer(kURL, HttpAnswer{c.status, c.body});
        CustomVesk vesk = sample();
        vesk.path = c.path;
        vesk.format = c.format;
        CustomVeskEditor editor(store, web, vesk);
        const std::string shown = testOnce(editor);
        EXPECT_EQ(shown, c.shown);
        const bool valued = std::string(c.shown) == "42" || std::string(c.shown) == "high";
        EXPECT_EQ(editor.outcome()->ok(), valued);
    }
}

TEST_F(CustomVeskEditorTest, ATransportFailureShowsItsOwnSentenceAndTheTimeIsFifteenSeconds) {
    web.answer(kURL, HttpAnswer::failure(HttpError::timeout, "The request timed out."));
    CustomVeskEditor editor(store, web, sample());
    EXPECT_EQ(testOnce(editor), "The request timed out.");
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].timeoutSeconds, 15);
    EXPECT_EQ(web.requests()[0].redirects, HttpRequest::Redirects::sameOrigin);
}

TEST_F(CustomVeskEditorTest, TheTestSendsTheHeadersAndOnlyATypedToken) {
    struct Case {
        const char* typed;
        std::optional<std::string> authorization;
    } cases[] = {
        {"", std::nullopt},
        {"abc", "Bearer abc"},
        {"bearer abc", "bearer abc"},
        {"BEARER abc", "BEARER abc"},
        {"Basic abc", "Bearer Basic abc"},
    };
    ASSERT_TRUE(store.setToken(std::string("saved"), "abcd1234").ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CustomVesk vesk = sample();
        vesk.headers = {{"X-Team", "core"}, {"", "dropped"}};
        const auto headers = CustomVeskEditor::testHeaders(vesk, c.typed);
        ASSERT_GE(headers.size(), 1u);
        EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"X-Team", "core"}));
        std::optional<std::string> sent;
        for (const auto& [name, value] : headers)
            if (name == "Authorization") sent = value;
        EXPECT_EQ(sent, c.authorization);
        EXPECT_EQ(headers.size(), c.authorization ? 2u : 1u);
    }
    // A stored Authorization header gives way to the typed token.
    CustomVesk vesk = sample();
    vesk.headers = {{"authorization", "Token old"}};
    EXPECT_EQ(CustomVeskEditor::testHeaders(vesk, "new"),
              (std::vector<std::pair<std::string, std::string>>{{"authorization", "Bearer new"}}));
}

TEST_F(CustomVeskEditorTest, AnAddressThatOnlyParsesTrimmedStartsNoRequest) {
    CustomVesk vesk = sample();
    vesk.url = std::string(" ") + kURL;
    CustomVeskEditor editor(store, web, vesk);
    editor.test([] { FAIL() << "nothing should be told"; });
    EXPECT_TRUE(web.requests().empty());
    EXPECT_FALSE(editor.outcome());
}

TEST_F(CustomVeskEditorTest, AnOutcomeAfterTheSheetClosedIsShownNowhere) {
    web.holdAnswers();
    web.answer(kURL, HttpAnswer{200, "5"});
    bool told = false;
    {
        CustomVeskEditor editor(store, web, sample());
        editor.test([&] { told = true; });
        EXPECT_TRUE(editor.isTesting());
        EXPECT_FALSE(editor.canTest());
    }
    web.release();
    EXPECT_FALSE(told);
}

TEST(CustomVesksSectionTextTest, RowsAndRefreshChoices) {
    struct Case {
        const char* name;
        const char* url;
        const char* title;
        const char* detail;
    } cases[] = {
        {"", "https://api.example.org/stats", "Untitled", "api.example.org"},
        {"Stars", "https://user:pw@api.github.test:8443/x?y", "Stars", "api.github.test"},
        {"Local", "http://[::1]:8080/", "Local", "[::1]"},
        {"Odd", "not a url", "Odd", "not a url"},
        {"Bare", "https://", "Bare", "https://"},
        {"Empty", "", "Empty", ""},
    };
    for (const Case& c : cases) {
        CustomVesk vesk;
        vesk.name = c.name;
        vesk.url = c.url;
        EXPECT_EQ(CustomVesksSectionText::rowTitle(vesk), c.title);
        EXPECT_EQ(CustomVesksSectionText::rowDetail(vesk), c.detail) << c.url;
    }
    EXPECT_EQ(CustomVesksSectionText::refreshTitle(60), "Every hour");
    EXPECT_EQ(CustomVesksSectionText::refreshTitle(1), "Every 1 min");
    EXPECT_EQ(CustomVesksSectionText::refreshTitle(15), "Every 15 min");
}

}  // namespace custom_vesk_editor_test
}  // namespace nimbril::testing
