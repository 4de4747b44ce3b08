#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/layout/layout_store.h"
#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/background_work.h"
#include "app/settings/support/extension_install_flow.h"
#include "app/settings/support/fixture_directories.h"
#include "app/settings/support/settings_selection.h"
#include "tests/runtime/zip_archives.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace extension_install_flow_test {

namespace fs = std::filesystem;

std::string packageJson(const std::string& id) {
    return nlohmann::json{{"version", "1.0"}, {"nimbril", {{"id", id}, {"title", "Weather"}, {"author", "Ada"}}}}
        .dump();
}

// Small packages in a temp folder, a real layout store and the flow over a queued worker.
class ExtensionInstallFlowTest : public ::testing::Test {
protected:
    TempFolder temp;
    FixtureExtensionDirectory host;
    LayoutStore layouts{temp.path() / "layout.json", [] { return NotchLayout{}; }};
    QueuedBackgroundWork work;
    SettingsSelection selection;
    const LibarchiveZipUnpacker archives;
    ExtensionInstallFlow::Services servicesOver(ExtensionDirectory& directory, const ZipUnpacker& unpacker) {
        return {.extensions = directory,
                .layouts = layouts,
                .work = work,
                .temporaryFolder = temp.path() / "tmp",
                .archives = unpacker};
    }
    ExtensionInstallFlow flow{servicesOver(host, archives), &selection};

    void SetUp() override { fs::create_directory(temp.path() / "tmp"); }

    fs::path folderPackage(const std::string& id) {
        const fs::path folder = temp.path() / id;
        fs::create_directories(folder / "dist");
        std::ofstream(folder / "package.json") << packageJson(id);
        std::ofstream(folder / "dist" / "index.js") << "export default {}\n";
        return folder;
    }
    fs::path zipPackage(const std::string& id) {
        const fs::path zip = temp.path() / (id + ".nimbril");
        std::ofstream(zip, std::ios::binary)
            << writeZip({{"package.json", packageJson(id)}, {"dist/index.js", "export default {}\n"}});
        return zip;
    }
    void reviewOf(const fs::path& package) {
        selection.setPendingInstall(package);
        flow.takePending();
        work.runAll();
    }
    std::size_t stagingFolders() const {
        return std::size_t(std::distance(fs::directory_iterator(temp.path() / "tmp"), fs::directory_iterator()));
    }
    std::vector<std::string> panelKeys() const {
        std::vector<std::string> keys;
        for (const auto& item : layouts.layout().panel) keys.push_back(item.key);
        return keys;
    }
};

TEST_F(ExtensionInstallFlowTest, ReviewsOffTheMainThreadThenInstallsPlacesAndSelects) {
    struct Case {
        const char* name;
        bool zip;
    };
    for (const Case c : {Case{"folder", false}, Case{"zip", true}}) {
        const std::string id = std::string("dev.example.") + c.name;
        selection.setPendingInstall(c.zip ? zipPackage(id) : folderPackage(id));
        flow.takePending();
        EXPECT_FALSE(selection.pendingInstall()) << c.name;
        EXPECT_TRUE(flow.isReviewing()) << c.name;
        EXPECT_FALSE(flow.review()) << c.name;
        work.runAll();
        ASSERT_TRUE(flow.review()) << c.name;
        EXPECT_EQ(flow.review()->manifest.id, id);
        EXPECT_EQ(stagingFolders(), c.zip ? 1u : 0u) << c.name;
        flow.install();
        EXPECT_FALSE(flow.review()) << c.name;
        EXPECT_EQ(stagingFolders(), 0u) << c.name;
        EXPECT_EQ(selection.extensionID(), id) << c.name;
        EXPECT_EQ(panelKeys().back(), id) << c.name;
    }
    EXPECT_EQ(host.actions.size(), 2u);
    // The layout went to its file.
    LayoutStore reread(layouts.file(), [] { return NotchLayout{}; });
    EXPECT_EQ(reread.layout(), layouts.layout());
}

TEST_F(ExtensionInstallFlowTest, CancelRemovesTheStagingAndInstallsNothing) {
    reviewOf(zipPackage("dev.example.cancel"));
    ASSERT_TRUE(flow.review());
    EXPECT_EQ(stagingFolders(), 1u);
    flow.cancel();
    EXPECT_FALSE(flow.review());
    EXPECT_EQ(stagingFolders(), 0u);
    EXPECT_TRUE(host.actions.empty());
    EXPECT_TRUE(layouts.layout().panel.empty());
}

TEST_F(ExtensionInstallFlowTest, AnUpdateOrAPlacedIDLeavesTheLayoutAlone) {
    NotchLayout placed;
    placed.addToPanel("dev.example.placed", std::nullopt, PanelSize::Tile);
    layouts.replace(placed);
    reviewOf(folderPackage("dev.example.placed"));
    flow.install();
    EXPECT_EQ(layouts.layout(), placed);

    InstalledExtension installed;
    installed.manifest.id = "dev.example.update";
    installed.manifest.title = "Weather";
    host.items.push_back(installed);
    reviewOf(folderPackage("dev.example.update"));
    ASSERT_TRUE(flow.review() && flow.review()->replaces);
    flow.install();
    EXPECT_EQ(layouts.layout(), placed);
    EXPECT_EQ(selection.extensionID(), "dev.example.update");
}

TEST_F(ExtensionInstallFlowTest, FailuresEndInTheErrorSentenceAndPlaceNothing) {
    reviewOf(temp.path() / "missing.nimbril");
    ASSERT_TRUE(flow.error());
    EXPECT_FALSE(flow.error()->empty());
    EXPECT_FALSE(flow.review());
    flow.dismissError();
    EXPECT_FALSE(flow.error());

    // A host that refuses: the sentence is its own, nothing placed or selected.
    FixtureExtensionDirectory refusing;
    refusing.installError = ExtensionDirectoryError{"“Weather” couldn’t be copied."};
    ExtensionInstallFlow refused{servicesOver(refusing, archives), &selection};
    selection.setPendingInstall(zipPackage("dev.example.refused"));
    refused.takePending();
    work.runAll();
    refused.install();
    EXPECT_EQ(refused.error(), "“Weather” couldn’t be copied.");
    EXPECT_FALSE(refused.review());
    EXPECT_EQ(stagingFolders(), 0u);
    EXPECT_TRUE(layouts.layout().panel.empty());
    EXPECT_FALSE(selection.extensionID());
}

TEST_F(ExtensionInstallFlowTest, ASheetCountsTheFilesOfAnArchiveOfMoreThan65535) {
    std::vector<ArchiveItem> items;
    for (int i = 0; i < 100'002; ++i) items.push_back({"f" + std::to_string(i), ""});
    const std::string zip = writeZip(items, /*deflate=*/false);
    // As a packer writes it: the end record's count sends the reader to the 64-bit record.
    const std::size_t record = zip.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(record, std::string::npos);
    EXPECT_EQ(zip.substr(record + 10, 2), "\xFF\xFF");
    EXPECT_EQ(zip.substr(record - 20, 4), std::string("PK\x06\x07", 4));
    const fs::path package = temp.path() / "many.nimbril";
    std::ofstream(package, std::ios::binary) << zip;

    reviewOf(package);
    EXPECT_EQ(flow.error(), "“many.nimbril” holds 100002 files, more than an extension should.");
    EXPECT_FALSE(flow.review());
    EXPECT_EQ(stagingFolders(), 0u);
}

TEST_F(ExtensionInstallFlowTest, ALaterReviewReplacesTheShownOneAndALateOneAfterTheFlowIsDiscarded) {
    reviewOf(zipPackage("dev.example.first"));
    reviewOf(zipPackage("dev.example.second"));
    ASSERT_TRUE(flow.review());
    EXPECT_EQ(flow.review()->manifest.id, "dev.example.second");
    EXPECT_EQ(stagingFolders(), 1u);
    flow.cancel();
    {
        ExtensionInstallFlow gone{servicesOver(host, archives), &selection};
        selection.setPendingInstall(zipPackage("dev.example.late"));
        gone.takePending();
    }
    work.runAll();
    EXPECT_EQ(stagingFolders(), 0u);
}

TEST_F(ExtensionInstallFlowTest, ADownloadedPackageIsRemovedOnceReviewedAndAChosenOneIsKept) {
    const fs::path folder = temp.path() / "nimbril-catalog-1";
    fs::create_directory(folder);
    const fs::path downloaded = folder / "dev.example.dl-1.0.nimbril";
    fs::rename(zipPackage("dev.example.dl"), downloaded);
    flow.removeAfterReview(downloaded);
    reviewOf(downloaded);
    ASSERT_TRUE(flow.review());
    EXPECT_FALSE(fs::exists(folder));
    flow.cancel();
    const fs::path chosen = zipPackage("dev.example.chosen");
    reviewOf(chosen);
    ASSERT_TRUE(flow.review());
    EXPECT_TRUE(fs::exists(chosen));
}

TEST_F(ExtensionInstallFlowTest, WithoutASelectionNothingIsReviewed) {
    const NoZipUnpacker noArchives;
    ExtensionInstallFlow offline{servicesOver(host, noArchives), nullptr};
    offline.takePending();
    EXPECT_EQ(work.pending(), 0u);
    EXPECT_FALSE(offline.isReviewing());
}

}  // namespace extension_install_flow_test
}  // namespace nimbril::testing
