#include "app/integrations/agent_config_files.h"

#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nimbril {
namespace agent_config_files_test {
namespace fs = std::filesystem;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

class AgentConfigFilesTest : public ::testing::Test {
protected:
    fs::path support() const { return m_temp / "support"; }
    fs::path config() const { return m_temp / "agent" / "settings.json"; }
    PlannedChange change(std::string before, std::string after) const {
        return {Agent::claudeCode,
                config().string(),
                std::move(before),
                std::move(after),
                m_files.backupPath(config(), "claudeCode"),
                std::nullopt};
    }

    TempFolder m_temp;
    AgentConfigFiles m_files{m_temp / "support"};
};

TEST_F(AgentConfigFilesTest, ReadingObjects) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: no file
        bool ok;
        IntegrationError::Kind kind;
    } cases[] = {
        {"missing", std::nullopt, true, {}},
        {"empty", "", true, {}},
        {"object", "{\"a\":1}", true, {}},
        {"line break only", "\n", false, IntegrationError::Kind::other},
        {"array", "[]", false, IntegrationError::Kind::malformedConfig},
        {"bare number", "42", false, IntegrationError::Kind::other},
        {"bare string", "\"{}\"\n", false, IntegrationError::Kind::other},
        {"bare null", "null", false, IntegrationError::Kind::other},
    };
    for (const Case& c : cases) {
        fs::remove(config());
        if (c.contents) writeText(config(), *c.contents);
        auto read = m_files.readJsonObject(config());
        ASSERT_EQ(read.ok(), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(read.error().kind, c.kind) << c.name;
            if (c.kind == IntegrationError::Kind::malformedConfig) {
                EXPECT_EQ(read.error().text, config().string());
            }
        } else {
            EXPECT_TRUE(read->is_object()) << c.name;
        }
    }
}

TEST_F(AgentConfigFilesTest, CanonicalApplyIgnoresLayoutButNotValues) {
    writeText(config(), "{\"b\": 1, \"a\": 2}");
    const std::string before = *m_files.canonicalizedContents(config());
    writeText(config(), "{\n\n   \"a\":2,\"b\"   :1}\n");
    EXPECT_TRUE(succeeded(m_files.apply(change(before, "{}"), true)));
    EXPECT_EQ(readText(config()), "{}");

    writeText(config(), "{\"a\": 2, \"b\": 3}");
    auto refused = m_files.apply(change(before, "{}"), true);
    EXPECT_EQ(refused, IntegrationError::configChangedSincePreview(config().string()));
    EXPECT_EQ(readText(config()), "{\"a\": 2, \"b\": 3}");
}

TEST_F(AgentConfigFilesTest, PlainApplyRefusesAnyTextDifference) {
    writeText(config(), "a = 1\n");
    EXPECT_EQ(m_files.apply(change("a = 1", "b"), false),
              IntegrationError::configChangedSincePreview(config().string()))
        << "a trailing line break is a difference";
    EXPECT_TRUE(succeeded(m_files.apply(change("a = 1\n", "b"), false)));
    EXPECT_EQ(readText(config()), "b");
}

TEST_F(AgentConfigFilesTest, FileDeletedAfterPlanningIsNotRecreated) {
    writeText(config(), "{\"a\":1}");
    PlannedChange planned = change(*m_files.canonicalizedContents(config()), "{}");
    fs::remove(config());
    EXPECT_EQ(m_files.apply(planned, true), IntegrationError::configChangedSincePreview(config().string()));
    EXPECT_FALSE(fs::exists(config()));
}

TEST_F(AgentConfigFilesTest, OnlyTheFirstBackupIsKept) {
    writeText(config(), "{\"original\": true}");
    ASSERT_TRUE(succeeded(m_files.apply(change("{\n  \"original\": true\n}", "{\"first\": 1}"), true)));
    ASSERT_TRUE(succeeded(m_files.apply(change("{\n  \"first\": 1\n}", "{\"second\": 2}"), true)));
    const fs::path backup = support() / "backups" / "claudeCode" / "settings.json";
    EXPECT_EQ(change("", "").backupPath, backup.string());
    EXPECT_EQ(readText(backup), "{\"original\": true}");
    EXPECT_EQ(readText(config()), "{\"second\": 2}");
}

TEST_F(AgentConfigFilesTest, NoBackupForAFileThatDidNotExist) {
    EXPECT_EQ(change("", "").backupPath, std::nullopt);
    ASSERT_TRUE(succeeded(m_files.apply(change("", "{}"), true)));
    EXPECT_FALSE(fs::exists(support() / "backups" / "claudeCode"));
}

TEST_F(AgentConfigFilesTest, FailedBackupMeansNoWrite) {
    writeText(config(), "{}");
    writeText(support() / "backups", "a file where the folder should be");
    auto failure = m_files.apply(change("{}", "{\"x\":1}"), true);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error().kind, IntegrationError::Kind::other);
    EXPECT_EQ(readText(config()), "{}");
}

TEST_F(AgentConfigFilesTest, LinksStayLinks) {
    const fs::path real = m_temp / "dotfiles" / "settings.json";
    writeText(real, "{}");
    fs::create_directories(config().parent_path());
    fs::create_symlink("../dotfiles/settings.json", config());
    EXPECT_EQ(AgentConfigFiles::resolvedWriteTarget(config()), real.lexically_normal());
    ASSERT_TRUE(succeeded(m_files.apply(change("{}", "{\"a\":1}"), true)));
    EXPECT_TRUE(fs::is_symlink(config()));
    EXPECT_EQ(readText(real), "{\"a\":1}");
    EXPECT_EQ(readText(support() / "backups" / "claudeCode" / "settings.json"), "{}") << "the linked file's bytes";
    ASSERT_TRUE(succeeded(m_files.write("two", config())));
    EXPECT_TRUE(fs::is_symlink(config()));
    EXPECT_EQ(readText(real), "two");
}

TEST_F(AgentConfigFilesTest, ALinkToALinkReplacesTheSecondLink) {
    const fs::path real = m_temp / "real.json";
    const fs::path middle = m_temp / "middle.json";
    writeText(real, "{}");
    fs::create_symlink(real, middle);
    fs::create_directories(config().parent_path());
    fs::create_symlink(middle, config());
    ASSERT_TRUE(succeeded(m_files.write("new", config())));
    EXPECT_TRUE(fs::is_symlink(config()));
    EXPECT_FALSE(fs::is_symlink(middle));
    EXPECT_EQ(readText(middle), "new");
    EXPECT_EQ(readText(real), "{}");
}

TEST_F(AgentConfigFilesTest, RewrittenFileKeepsItsPermissions) {
    writeText(config(), "{}");
    fs::permissions(config(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(succeeded(m_files.write("{}", config())));
    struct stat info {};
    ASSERT_EQ(::stat(config().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AgentConfigFilesTest, WriteCreatesFoldersAndReportsAFileInTheWay) {
    const fs::path deep = m_temp / "a" / "b" / "c.json";
    ASSERT_TRUE(succeeded(m_files.write("x", deep)));
    EXPECT_EQ(readText(deep), "x");
    writeText(m_temp / "blocked", "");
    auto failure = m_files.write("x", m_temp / "blocked" / "c.json");
    ASSERT_FALSE(failure.ok());
    EXPECT_NE(failure.error().description().find("blocked"), std::string::npos) << failure.error().description();
}

}  // namespace agent_config_files_test
}  // namespace nimbril
