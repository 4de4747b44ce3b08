#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/platform/files/atomic_file.h"
#include "app/system/defaults_suites.h"
#include "app/platform/defaults/file_defaults_store.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace defaults_store_test {

using FileDefaultsStoreTest = testing::TempFolderTest;

void fill(DefaultsStore& store) {
    store.set("flag", true);
    store.set("count", std::int64_t{2});
    store.set("ratio", 2.0);
    store.set("name", std::string("Ann"));
    store.set("list", std::vector<std::string>{"b", "a"});
    store.set("blob", DefaultsData{std::string("\0\xFF{}", 4)});
}

void expectFilled(const DefaultsStore& store) {
    EXPECT_EQ(store.boolValue("flag"), true);
    EXPECT_EQ(store.integerValue("count"), 2);
    EXPECT_EQ(store.doubleValue("ratio"), 2.0);
    EXPECT_EQ(store.stringValue("name"), "Ann");
    EXPECT_EQ(store.stringListValue("list"), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(store.dataValue("blob"), DefaultsData{std::string("\0\xFF{}", 4)});
    // Values of another kind read as nothing; an integer is also a number.
    EXPECT_FALSE(store.boolValue("count"));
    EXPECT_FALSE(store.integerValue("ratio"));
    EXPECT_EQ(store.doubleValue("count"), 2.0);
    EXPECT_FALSE(store.stringValue("blob"));
    EXPECT_FALSE(store.dataValue("name"));
    EXPECT_FALSE(store.value("missing"));
}

TEST(MemoryDefaultsStoreTest, KeepsKinds) {
    MemoryDefaultsStore store;
    fill(store);
    expectFilled(store);
    store.remove("name");
    store.remove("never-there");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"blob", "count", "flag", "list", "ratio"}));
}

TEST_F(FileDefaultsStoreTest, KindsSurviveAReopenAndTheFileIsSorted) {
    const auto path = folder / "deep" / "suite.json";
    {
        FileDefaultsStore store(path);
        fill(store);
    }
    FileDefaultsStore reopened(path);
    expectFilled(reopened);

    std::string text;
    ASSERT_TRUE(readWholeFile(path, text));
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["ratio"].type(), nlohmann::json::value_t::number_float);
    EXPECT_EQ(json["blob"], (nlohmann::json{{"$data", "AP97fQ=="}}));
    EXPECT_LT(text.find("\"blob\""), text.find("\"count\""));
    EXPECT_LT(text.find("\"list\""), text.find("\"name\""));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FileDefaultsStoreTest, UnknownEntriesReadAsMissingButStay) {
    const auto path = folder / "suite.json";
    ASSERT_TRUE(succeeded(writeFileAtomically(
        path, R"({"odd": {"x": 1}, "mixed": [1, "a"], "nothing": null, "big": 18446744073709551615})")));
    FileDefaultsStore store(path);
    EXPECT_FALSE(store.value("odd"));
    EXPECT_FALSE(store.value("mixed"));
    EXPECT_FALSE(store.value("nothing"));
    EXPECT_EQ(store.doubleValue("big"), 18446744073709551615.0);
    store.set("new", true);

    std::string text;
    ASSERT_TRUE(readWholeFile(path, text));
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["odd"], (nlohmann::json{{"x", 1}}));
    EXPECT_EQ(json["mixed"], nlohmann::json::parse(R"([1, "a"])"));
    EXPECT_TRUE(json.contains("nothing"));
}

TEST_F(FileDefaultsStoreTest, AnUnreadableFileIsMovedAsideNotLost) {
    for (const char* contents : {"{not json", "[1, 2]"}) {
        const auto path = folder / "suite.json";
        const auto aside = folder / "suite.unreadable.json";
        ASSERT_TRUE(succeeded(writeFileAtomically(path, contents)));
        FileDefaultsStore store(path);
        EXPECT_TRUE(store.keys().empty());
        std::string kept;
        ASSERT_TRUE(readWholeFile(aside, kept));
        EXPECT_EQ(kept, contents);
        store.set("a", true);
        EXPECT_EQ(FileDefaultsStore(path).boolValue("a"), true);
        std::filesystem::remove(aside);
    }
}

TEST_F(FileDefaultsStoreTest, AFailedWriteKeepsTheValueInMemory) {
    // A file in place of the suite's folder: the write fails, nothing throws. (A folder in place
    // of the file itself is set aside whole, as any file that does not read is.)
    ASSERT_TRUE(succeeded(writeFileAtomically(folder / "blocked", "x")));
    const auto path = folder / "blocked" / "suite.json";
    FileDefaultsStore store(path);
    store.set("a", std::int64_t{1});
    EXPECT_EQ(store.integerValue("a"), 1);
    std::string kept;
    ASSERT_TRUE(readWholeFile(folder / "blocked", kept));
    EXPECT_EQ(kept, "x");
}

TEST_F(FileDefaultsStoreTest, SuitesAreSharedPerNameAndBadNamesOpenTheApplicationSuite) {
    auto first = DefaultsSuites::open("app.nimbril.mac.sources", folder);
    auto second = DefaultsSuites::open("app.nimbril.mac.sources", folder);
    EXPECT_EQ(first, second);
    first->set("k", true);
    EXPECT_EQ(second->boolValue("k"), true);

    for (const char* bad : {"", "../escape", "a/b", ".hidden"}) {
        auto store = DefaultsSuites::open(bad, folder);
        EXPECT_EQ(dynamic_cast<FileDefaultsStore&>(*store).path(), folder / "app.nimbril.mac.json") << bad;
    }
    EXPECT_TRUE(DefaultsSuites::isValidName("app.nimbril.mac.profile.Café-1"));
}

TEST(DefaultsSuitesFolder, FollowsXdgConfigHome) {
    auto env = [](std::map<std::string, std::string> values) {
        return [values](const char* name) -> std::optional<std::string> {
            const auto it = values.find(name);
            return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    EXPECT_EQ(DefaultsSuites::folder(env({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}})), "/c/Nimbril");
    EXPECT_EQ(DefaultsSuites::folder(env({{"HOME", "/h"}, {"XDG_CONFIG_HOME", "rel"}})), "/h/.config/Nimbril");
    EXPECT_EQ(DefaultsSuites::folder(env({{"HOME", "/h"}})), "/h/.config/Nimbril");
}

}  // namespace defaults_store_test
}  // namespace nimbril
