#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/files/atomic_file.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace custom_vesk_store_test {

using nlohmann::json;

CustomVesk named(const char* name) {
    CustomVesk vesk = CustomVesk::make();
    vesk.name = name;
    vesk.url = "https://api.example.com/" + std::string(name);
    return vesk;
}

std::vector<std::string> names(const std::vector<CustomVesk>& vesks) {
    std::vector<std::string> list;
    for (const auto& vesk : vesks) list.push_back(vesk.name);
    return list;
}

class CustomVeskStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "Profile/custom-vesks.json"; }
    std::string fileText() const {
        std::string text;
        readWholeFile(file(), text);
        return text;
    }
    std::unique_ptr<CustomVeskStore> open() { return std::make_unique<CustomVeskStore>(file(), secrets); }

    TempFolder folder;
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
};

TEST_F(CustomVeskStoreTest, SavingKeepsThePlaceAndWritesTheListSorted) {
    auto store = open();
    int changes = 0;
    const auto watch = store->observe([&changes] { ++changes; });
    CustomVesk first = named("first");
    store->save(first);
    store->save(named("second"));
    first.name = "renamed";
    store->save(first);
    store->save(first);  // unchanged, still a change to watchers
    EXPECT_EQ(names(store->vesks()), (std::vector<std::string>{"renamed", "second"}));
    EXPECT_EQ(changes, 4);
    const json written = json::parse(fileText());
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0]["name"], "renamed");
    EXPECT_NE(fileText().find("\n  {\n    \"alert\""), std::string::npos) << fileText();
    EXPECT_EQ(names(open()->vesks()), (std::vector<std::string>{"renamed", "second"}));
}

TEST_F(CustomVeskStoreTest, AssigningTellsOnlyOfADifferentListAndWritesNothing) {
    auto store = open();
    int changes = 0;
    const auto watch = store->observe([&changes] { ++changes; });
    const std::vector<CustomVesk> list{named("a")};
    store->setVesks(list);
    store->setVesks(list);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(CustomVeskStoreTest, DeletingAnUnknownIdStillDeletesItsTokenAndWrites) {
    auto store = open();
    store->save(named("kept"));
    ASSERT_TRUE(store->setToken(std::string("secret"), "ghost1234").ok());
    ASSERT_TRUE(secrets->exists("ghost1234.token", "builtin.custom"));
    store->remove("ghost1234");
    EXPECT_FALSE(secrets->exists("ghost1234.token", "builtin.custom"));
    EXPECT_EQ(names(store->vesks()), std::vector<std::string>{"kept"});
    EXPECT_EQ(json::parse(fileText()).size(), 1u);
}

TEST_F(CustomVeskStoreTest, TokensAreStoredAsGivenAndAnEmptyOneDeletes) {
    auto store = open();
    ASSERT_TRUE(store->setToken(std::string(" Bearer abc "), "a1b2c3d4").ok());
    EXPECT_EQ(secrets->read("a1b2c3d4.token", "builtin.custom"), " Bearer abc ");
    ASSERT_TRUE(store->setToken(std::string(""), "a1b2c3d4").ok());
    EXPECT_FALSE(secrets->exists("a1b2c3d4.token", "builtin.custom"));
    ASSERT_TRUE(store->setToken(std::string("x"), "a1b2c3d4").ok());
    ASSERT_TRUE(store->setToken(std::nullopt, "a1b2c3d4").ok());
    EXPECT_FALSE(secrets->exists("a1b2c3d4.token", "builtin.custom"));
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(CustomVeskStoreTest, AKeyringThatCannotKeepATokenSaysSo) {
    auto store = open();
    secrets->setAvailable(false);
    const auto stored = store->setToken(std::string("secret"), "a1b2c3d4");
    ASSERT_FALSE(stored.ok());
    EXPECT_FALSE(stored.error().message.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Profile"));
}

TEST_F(CustomVeskStoreTest, ADamagedFileLoadsEmptyAndIsKeptAsideOnce) {
    json records = json::array({json(named("good")), json(named("bad"))});
    records[1].erase("unit");
    const std::string damaged = records.dump();
    folder.write("Profile/custom-vesks.json", damaged);
    auto store = open();
    EXPECT_TRUE(store->vesks().empty());
    store->save(named("new"));
    std::string aside;
    ASSERT_TRUE(readWholeFile(folder / "Profile/custom-vesks.unreadable.json", aside));
    EXPECT_EQ(aside, damaged);
    EXPECT_EQ(names(open()->vesks()), std::vector<std::string>{"new"});
    // Only once: the next save leaves what was kept aside alone.
    store->save(named("more"));
    ASSERT_TRUE(readWholeFile(folder / "Profile/custom-vesks.unreadable.json", aside));
    EXPECT_EQ(aside, damaged);
}

TEST_F(CustomVeskStoreTest, AFileThatCannotBeOpenedIsKeptAsideBesideEarlierOnes) {
    folder.write("Profile/custom-vesks.unreadable.json", "kept before");
    // A folder in the file's place opens but reads nothing, whoever runs the test.
    std::filesystem::create_directories(file());
    folder.write("Profile/custom-vesks.json/inside", "what the person had");
    auto store = open();
    EXPECT_TRUE(store->vesks().empty());
    store->save(named("new"));
    std::string text;
    ASSERT_TRUE(readWholeFile(folder / "Profile/custom-vesks.unreadable.json", text));
    EXPECT_EQ(text, "kept before");
    ASSERT_TRUE(readWholeFile(folder / "Profile/custom-vesks.unreadable-2.json/inside", text));
    EXPECT_EQ(text, "what the person had");
    EXPECT_EQ(names(open()->vesks()), std::vector<std::string>{"new"});
}

TEST(CustomVeskStoreInMemory, KeepsNoFile) {
    CustomVeskStore store(std::nullopt, nullptr);
    store.save(named("a"));
    EXPECT_EQ(store.vesks().size(), 1u);
}

}  // namespace custom_vesk_store_test
}  // namespace nimbril::testing
