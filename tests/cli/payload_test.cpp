#include "cli/payload.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nimbril::vesk {
namespace payload_test {

using namespace std::chrono_literals;
using Json = nlohmann::json;

Time at(std::int64_t millis) { return Time(std::chrono::milliseconds(millis)); }

TEST(Clip, CountsCharactersAndCollapsesSpace) {
    std::string sixtyAccents;
    for (int i = 0; i < 60; ++i) sixtyAccents += "é";
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"abcde", 5, "abcde"},
        {"abcdef", 5, "abcd…"},
        {"ab  \t\ncd\r\n", 10, "ab cd"},
        {"  leading", 20, "leading"},
        {"abc def", 5, "abc…"},  // the space before the cut goes
        {sixtyAccents, 60, sixtyAccents},
        {sixtyAccents + "é", 60, sixtyAccents.substr(0, 59 * 2) + "…"},
        {"a\u00A0b\u3000c", 10, "a b c"},
    };
    for (const auto& c : cases) EXPECT_EQ(clip(c.text, c.limit), c.expected) << c.text;
}

TEST(AskLine, QuestionAndCode) {
    const std::string longQuestion(100, 'q');
    struct Case {
        std::string question;
        std::string code;
        std::string expected;
    } cases[] = {
        {"Deploy now?!", "fly deploy", "Deploy now? `fly deploy`"},
        {"", "fly deploy", "`fly deploy`"},
        {"Run it", "make\r\n  make install\nmake clean", "Run it? `make …`"},
        {"?!...", "", ""},
        {"Use `rm`", "", "Use rm?"},
        {"Quote", "echo `x`", "Quote? `echo ˋxˋ`"},
        {longQuestion, "", longQuestion.substr(0, 79) + "?"},
        {"Ok", "\n   \n", "Ok?"},
    };
    for (const auto& c : cases) EXPECT_EQ(askLine(c.question, c.code), c.expected) << c.question;
}

TEST(Ids, ShortHashSeparatesPartsAndRandomHexIsHex) {
    EXPECT_NE(shortHash({"ab", "c"}), shortHash({"a", "bc"}));
    EXPECT_EQ(shortHash({"ab", "c"}), shortHash({"ab", "c"}));
    // SHA-256 of "a\0" begins with these 4 bytes.
    EXPECT_EQ(shortHash({"a"}), "ffe9aaea");
    EXPECT_EQ(shortHash({std::string(100, 'x'), std::string(60, 'y')}), "eb53ce93");  // several blocks
    const std::string random = randomHex();
    ASSERT_EQ(random.size(), 8u);
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(FolderName, HomeRootAndTrailingSlash) {
    const std::optional<std::string> home = "/home/ann";
    EXPECT_EQ(folderName("/home/ann", home), "~");
    EXPECT_EQ(folderName("/home//ann/./", home), "~");
    EXPECT_EQ(folderName("/home/ann/src/../", home), "~");
    EXPECT_EQ(folderName("/", home), "/");
    EXPECT_EQ(folderName("/srv/project/", home), "project");
    EXPECT_EQ(folderName(".", std::nullopt), ".");
    EXPECT_EQ(folderName("/home/ann", std::nullopt), "ann");
}

TEST(FormatTime, UtcWithMilliseconds) {
    EXPECT_EQ(formatTime(at(0)), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(formatTime(at(1700000000123)), "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(durationValue(2.5s).number, 3);
    EXPECT_EQ(durationValue(-2.5s).number, -3);
    EXPECT_EQ(durationValue(2.4s).number, 2);
}

Payload runningCard() {
    Payload p;
    p.id = "run-1234abcd";
    p.title = "make";
    p.subtitle = "building";
    p.icon = "terminal.fill";
    p.state = "running";
    p.layout = "session";
    p.data = SessionData{at(1000), std::nullopt};
    p.facts = {{"In", Value::ofText("src")}, {"Exit code", Value::ofNumber(2)}, {"Took", durationValue(3s)}};
    p.staleAfter = at(31000);
    return p;
}

TEST(Encode, SmallCardKeepsEverythingInOrder) {
    auto encoded = encode(runningCard());
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(*encoded,
              R"({"id":"run-1234abcd","title":"make","subtitle":"building","icon":"terminal.fill","state":"running",)"
              R"("layout":"session","data":{"startedAt":"1970-01-01T00:00:01.000Z"},"facts":[{"label":"In",)"
              R"("value":{"type":"text","value":"src"}},{"label":"Exit code","value":{"type":"number","value":2}},)"
              R"({"label":"Took","value":{"type":"duration","seconds":3}}],"staleAfter":"1970-01-01T00:00:31.000Z"})");
}

TEST(Encode, OptionalKeysAndNullFraction) {
    Payload p;
    p.id = "x";
    p.title = "t";
    p.layout = "progress";
    p.data = ProgressData{};
    p.actions = {{"choice-1", "Yes", "primary", "", ""}, {"reply", "Reply", "", "text", "Type an answer"}};
    auto encoded = encode(p);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(*encoded, R"({"id":"x","title":"t","layout":"progress","data":{"fraction":null},"actions":[)"
                        R"({"id":"choice-1","label":"Yes","role":"primary"},)"
                        R"({"id":"reply","label":"Reply","input":"text","placeholder":"Type an answer"}]})");
    p.data = std::monostate{};
    EXPECT_EQ(Json::parse(*encode(p))["data"], nullptr);
}

TEST(Encode, OversizedCardShrinksInPasses) {
    Payload p = runningCard();
    p.title = std::string(5000, 't');
    p.actions = {{"a", std::string(100, 'l'), "", "", ""}};
    auto encoded = encode(p);
    ASSERT_TRUE(encoded.ok());
    const auto json = Json::parse(*encoded);
    EXPECT_EQ(json["title"], std::string(59, 't') + "…");
    EXPECT_EQ(json["actions"][0]["label"], std::string(29, 'l') + "…");
    EXPECT_FALSE(json.contains("facts"));

    // Many actions keep it over the limit after the first pass: labels shrink further.
    Payload many = runningCard();
    for (int i = 0; i < 200; ++i) many.actions.push_back({"id" + std::to_string(i), std::string(40, 'x'), "", "", ""});
    const auto shrunk = Json::parse(*encode(many));
    EXPECT_EQ(shrunk["actions"][0]["label"], std::string(6, 'x') + "…");
}

TEST(Encode, InvalidUtf8IsReplacedNotRefused) {
    Payload p = runningCard();
    p.title = "bad \xff byte";
    auto encoded = encode(p);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(Json::parse(*encoded)["title"], "bad \uFFFD byte");
}

}  // namespace payload_test
}  // namespace nimbril::vesk
