#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/base/sha256.h"
#include "app/layout/layout_store.h"
#include "app/model/unicode_text.h"
#include "app/platform/network/fake_file_downloader.h"
#include "app/platform/network/fake_http_client.h"
#include "app/runtime/directory_listing_json.h"
#include "app/runtime/extension_catalog.h"
#include "tests/runtime/zip_archives.h"
#include "app/platform/accessibility/color_scheme_setting.h"
#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/settings/qt/preference_field_model.h"
#include "app/settings/qt/extension_browser_object.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/settings/support/settings_gallery_samples.h"
#include "tests/settings/settings_window_fixture.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace vesks_pane_view_test {

// The Vesks pane in the Qt Quick window over the settings gallery's sample extensions (Linear's
// access description read from a shipped manifest), a built-in source and a layout in memory.
class VesksPaneViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        shipped.write("linear/package.json",
                      R"({"nimbril": {"id": "dev.nimbril.linear", "title": "Linear", "access": {"reads":
                          "Issues assigned to you.", "ways": [{"title": "Sign in with Linear", "owner": "you",
                          "admins": "Workspace admins see the app."}]}}})");
        SettingsGallerySamples::fillExtensionHost(extensions, 1'000'000, shipped.path());
        SourceDescriptor weather;
        weather.id = "builtin.weather";
        weather.title = "Weather";
        weather.icon = "cloud.sun";
        weather.category = SourceCategory::Mac;
        weather.defaultPlacement = DefaultPlacement{std::nullopt, EarRule::Always, PanelSize::Tile};
        PreferenceDefinition city{"city", "City", PreferenceDefinition::Kind::textfield};
        weather.preferences = {city};
        builtins.items = {weather};
        selection.setPane(SettingsPane::extensions);
    }
    void TearDown() override {
        handle.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QQuickWindow* open() {
        handle = windows.make(shared.contents(selection, services, shared.panes));
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible()) {
                auto* quick = qobject_cast<QQuickWindow*>(window);
                QCoreApplication::processEvents();
                return quick;
            }
        return nullptr;
    }
    static QObject* pane(QQuickWindow* window) { return window->property("vesks").value<QObject*>(); }
    // By object name through the visual tree, which also holds what loaders and repeaters made.
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (from->objectName() == name) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = find(child, name)) return found;
        return nullptr;
    }
    static QQuickItem* item(QQuickWindow* window, const QString& name) { return find(window->contentItem(), name); }
    // The sample directory's catalog file and the code host it lists releases of.
    static ExtensionCatalog::Settings directoryAt(const std::filesystem::path& temporary) {
        ExtensionCatalog::Settings settings;
        settings.sources = {"https://code.example/catalog.json"};
        settings.webAddress = "https://code.example/";
        settings.temporaryFolder = temporary;
        return settings;
    }
    // The Vesks pane's window with its directory browser opened over `catalog`.
    struct OpenedBrowser {
        QQuickWindow* window = nullptr;
        QObject* vesks = nullptr;
        QObject* browser = nullptr;
        QQuickItem* sheet = nullptr;
    };
    void openBrowser(ExtensionCatalog& catalog, OpenedBrowser& opened) {
        services.catalog = catalog;
        services.choosePackage = [](auto) {};
        opened.window = open();
        ASSERT_NE(opened.window, nullptr);
        opened.vesks = pane(opened.window);
        ASSERT_TRUE(item(opened.window, "browseButton")->isVisible());
        QMetaObject::invokeMethod(opened.vesks, "openBrowser", Q_ARG(QString, QString()));
        QCoreApplication::processEvents();
        opened.browser = opened.vesks->property("browser").value<QObject*>();
        ASSERT_NE(opened.browser, nullptr);
        QQuickWindow* window = opened.window;
        QQuickItem* root =
            window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
        opened.sheet = find(root, "extensionBrowser");
        ASSERT_NE(opened.sheet, nullptr);
    }

    testing::TempFolder shipped;
    testing::SettingsWindowFixture shared;
    SettingsSelection selection;
    FakeColorSchemeSetting scheme;
    QuickSettingsWindows windows{&scheme};
    FixtureExtensionDirectory extensions;
    FixtureBuiltinDirectory builtins;
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ManualClock clock{1'000'000};
    ManualScheduler scheduler{clock};
    InlineBackgroundWork work;
    const LibarchiveZipUnpacker archives;
    VesksPaneServices services{.extensions = extensions,
                               .scheduler = scheduler,
                               .work = work,
                               .archives = archives,
                               .clock = clock,
                               .webPages = shared.pages,
                               .builtins = builtins,
                               .layouts = layouts};
    std::unique_ptr<SettingsWindowHandle> handle;
};

TEST_F(VesksPaneViewTest, APlacementWrittenFromABuiltinPageReachesTheLayoutAndItsRow) {
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    ASSERT_NE(vesks, nullptr);
    EXPECT_EQ(vesks->property("selectedID").toString(), "builtin.weather");
    EXPECT_EQ(vesks->property("detailKind").toInt(), VesksPaneObject::Builtin);
    EXPECT_EQ(vesks->property("detail").toMap().value("caption").toString(), "Built-in \u00B7 Computer");
    QMetaObject::invokeMethod(vesks, "setPanel", Q_ARG(bool, true));
    ASSERT_EQ(layouts.layout().panel.size(), 1u);
    EXPECT_EQ(layouts.layout().panel[0], (PanelItem{"builtin.weather", PanelSize::Tile, {}}));
    QMetaObject::invokeMethod(vesks, "setEar", Q_ARG(int, 2));
    EXPECT_EQ(layouts.layout().right.at(0), (EarItem{"builtin.weather", EarRule::Always, ChipStyle::IconAndValue}));
    const QVariantMap row = vesks->property("rows").toList().at(0).toMap();
    EXPECT_EQ(row.value("placement").toString(), "Right ear \u00B7 Panel");
    EXPECT_TRUE(row.value("emphasized").toBool());
    QCoreApplication::processEvents();
    QQuickItem* size = item(window, "placementSize");
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(size->isVisible());
    EXPECT_EQ(size->property("currentIndex").toInt(), 1);
}

TEST_F(VesksPaneViewTest, AnOptionTypedOnAnExtensionPageIsStored) {
    selection.setExtensionID("dev.nimbril.stripe");
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    EXPECT_EQ(vesks->property("selectedID").toString(), "dev.nimbril.stripe");
    EXPECT_EQ(selection.extensionID(), std::nullopt);
    const QList<QObject*> fields = vesks->property("fields").value<QList<QObject*>>();
    ASSERT_EQ(fields.size(), 3);
    auto* key = qobject_cast<PreferenceFieldModel*>(fields[0]);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->title(), "Restricted key");
    EXPECT_FALSE(extensions.hasSecret("apiKey", "dev.nimbril.stripe"));
    key->setText("  rk_live_typed ");
    key->commit();
    EXPECT_TRUE(extensions.hasSecret("apiKey", "dev.nimbril.stripe"));
    EXPECT_EQ(key->text(), "") << "the typed key does not stay in the field";
}

TEST_F(VesksPaneViewTest, TheDetailsSectionsComeInOrder) {
    extensions.items[4].status = InstalledExtension::Crashed{"boom"};
    selection.setExtensionID("dev.nimbril.linear");
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    const char* order[] = {"detailHeader",  "placementSection",   "problemLines", "accessSection",
                           "signIn-linear", "preferencesSection", "infoSection",  "actionsRow"};
    qreal last = -1;
    for (const char* name : order) {
        QQuickItem* section = item(window, name);
        ASSERT_NE(section, nullptr) << name;
        EXPECT_TRUE(section->isVisible()) << name;
        const qreal y = section->mapToScene({0, 0}).y();
        EXPECT_GT(y, last) << name;
        last = y;
    }
}

TEST_F(VesksPaneViewTest, TheBadgeColoursOnlyItsDotAndTheMeterLightsItsBars) {
    // Without a layout store every extension row carries its badge.
    services.layouts = std::nullopt;
    selection.setExtensionID("dev.nimbril.vercel");
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    EXPECT_EQ(vesks->property("detailKind").toInt(), VesksPaneObject::Extension);
    EXPECT_EQ(vesks->property("detail").toMap().value("energyLabel").toString(), "High");
    QQuickItem* header = item(window, "detailHeader");
    ASSERT_NE(header, nullptr);
    QQuickItem* dot = find(header, "badgeDot");
    QQuickItem* word = find(header, "badgeLabel");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(dot->property("color").value<QColor>(), QColor("#ff3b30"));
    EXPECT_EQ(word->property("text").toString(), "Crashed");
    EXPECT_NE(word->property("color").value<QColor>(), QColor("#ff3b30"));
    EXPECT_EQ(dot->width(), 6);
    const qreal heights[] = {8, 11, 14};
    for (int bar = 1; bar <= 3; ++bar) {
        QQuickItem* rect = item(window, QStringLiteral("energyBar%1").arg(bar));
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->height(), heights[bar - 1]);
        EXPECT_EQ(rect->property("lit").toBool(), true);
    }
    EXPECT_TRUE(item(window, "enabledSwitch")->isVisible());
    EXPECT_FALSE(item(window, "placementSection")->isVisible());
}

TEST_F(VesksPaneViewTest, AnUninstallErrorIsShown) {
    extensions.items[0].origin = InstalledExtension::Origin::user;
    extensions.uninstallError = ExtensionDirectoryError{"It ships inside the application."};
    selection.setExtensionID("dev.nimbril.claude-code");
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    QMetaObject::invokeMethod(vesks, "uninstall");
    EXPECT_EQ(vesks->property("actionError").toString(), "It ships inside the application.");
    EXPECT_EQ(extensions.items.size(), 5u);
}

// A package folder that asks for programs, the network and an account's data, replacing an
// installed copy by someone else.
std::filesystem::path writeAskingPackage(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "dist");
    nlohmann::json manifest{{"id", "com.example.tracker"},
                            {"title", "Tracker"},
                            {"author", "Someone Else"},
                            {"permissions", {{"network", {"*.github.com", "api.github.com"}}, {"exec", {"git"}}}},
                            {"access",
                             {{"reads", "Your pull requests"},
                              {"ways", {{{"title", "Token"}, {"owner", "you"}, {"admins", "Nothing."}}}}}}};
    std::ofstream(folder / "package.json") << nlohmann::json{{"version", "2.0.0"}, {"nimbril", manifest}}.dump();
    std::ofstream(folder / "dist" / "index.js") << "export default {}\n";
    return folder;
}

TEST_F(VesksPaneViewTest, InstallReviewsThePickedPackageInItsBlockOrderThenInstalls) {
    testing::TempFolder temp;
    const auto package = writeAskingPackage(temp.path() / "tracker");
    InstalledExtension installed;
    installed.manifest.id = "com.example.tracker";
    installed.manifest.title = "Tracker";
    installed.manifest.author = "Ada";
    extensions.items.push_back(installed);
    services.choosePackage = [&](std::function<void(std::optional<std::filesystem::path>)> chosen) { chosen(package); };
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    ASSERT_TRUE(item(window, "installButton")->isVisible());
    QMetaObject::invokeMethod(vesks, "choosePackage");
    QCoreApplication::processEvents();
    ASSERT_TRUE(vesks->property("review").toMap().value("present").toBool())
        << vesks->property("installError").toString().toStdString();
    QQuickItem* root =
        window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem* sheet = find(root, "installReviewSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 440);
    EXPECT_LE(sheet->height(), 560);
    const char* order[] = {"reviewHeader",         "reviewBlock_authorWarning", "reviewBlock_beyondTheNetwork",
                           "reviewBlock_programs", "reviewBlock_network",       "reviewBlock_reads",
                           "reviewBlock_admins",   "reviewBlock_replaced",      "reviewBlock_enforcement"};
    qreal last = -1;
    for (const char* name : order) {
        QQuickItem* block = find(sheet, name);
        ASSERT_NE(block, nullptr) << name;
        const qreal y = block->mapToScene({0, 0}).y();
        EXPECT_GT(y, last) << name;
        last = y;
    }
    EXPECT_EQ(find(sheet, "reviewBlock_files"), nullptr);
    EXPECT_EQ(find(sheet, "reviewConfirm")->property("text").toString(), "Replace");
    EXPECT_EQ(find(sheet, "reviewByline")->property("text").toString(), "by Someone Else · com.example.tracker");
    QMetaObject::invokeMethod(vesks, "confirmInstall");
    QCoreApplication::processEvents();
    EXPECT_FALSE(vesks->property("review").toMap().value("present").toBool());
    ASSERT_FALSE(extensions.actions.empty());
    EXPECT_EQ(extensions.actions.back(), "install " + package.string());
}

TEST_F(VesksPaneViewTest, AnInstallErrorShowsTheAlertWithTheSentence) {
    selection.setPendingInstall(std::filesystem::path("/nonexistent/nothing.nimbril"));
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    QObject* vesks = pane(window);
    QCoreApplication::processEvents();
    const QString error = vesks->property("installError").toString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(selection.pendingInstall());
    QQuickItem* root =
        window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem();
    QQuickItem* message = find(root, "installErrorMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), error);
    EXPECT_FALSE(item(window, "installButton")->isVisible());
}

DirectoryListing sampleListing(std::string id, std::string title, std::string file, std::string body) {
    DirectoryListing entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.author = "Ada";
    entry.repo = "ada/" + lowercased(entry.title);
    entry.version = "1.0.0";
    entry.file = std::move(file);
    entry.sha256 = sha256Hex(body);
    return entry;
}

// The browser over a catalog of two listings: one whose download fails, one that downloads a
// real package, which goes on to the review sheet and leaves no downloaded file behind.
TEST_F(VesksPaneViewTest, TheBrowserShowsAFailedDownloadAndSendsAGoodOneToTheReview) {
    testing::TempFolder temp;
    const std::string package = testing::writeZip(
        {{"package.json",
          nlohmann::json{{"version", "1.0.0"}, {"nimbril", {{"id", "dev.ada.tides"}, {"title", "Tides"}}}}.dump()},
         {"dist/index.js", "export default {}\n"}});
    FakeHttpClient web;
    FakeFileDownloader files;
    files.answer("https://code.example/ada/broken/releases/download/v1/b.nimbril", {500, "x"});
    files.answer("https://code.example/ada/tides/releases/download/v1/t.nimbril", {200, package});
    // The catalog file as the directory serves it, from the fake web.
    nlohmann::json listed = nlohmann::json::array();
    for (const DirectoryListing& entry :
         {sampleListing("dev.ada.broken", "Broken", "https://code.example/ada/broken/releases/download/v1/b.nimbril",
                        "x"),
          sampleListing("dev.ada.tides", "Tides", "https://code.example/ada/tides/releases/download/v1/t.nimbril",
                        package)})
        listed.push_back(nlohmann::json::parse(toJson(entry).dump()));
    web.answer("https://code.example/catalog.json",
               HttpAnswer{200, nlohmann::json{{"version", 1}, {"extensions", listed}}.dump()});
    ExtensionCatalog catalog(directoryAt(temp.path()), web, files, clock);
    OpenedBrowser opened;
    ASSERT_NO_FATAL_FAILURE(openBrowser(catalog, opened));
    QObject* vesks = opened.vesks;
    QObject* browser = opened.browser;
    QQuickItem* sheet = opened.sheet;
    EXPECT_EQ(sheet->width(), 760);
    EXPECT_EQ(sheet->height(), 500);
    EXPECT_EQ(browser->property("rows").toList().size(), 2);
    QMetaObject::invokeMethod(browser, "install");
    QCoreApplication::processEvents();
    EXPECT_EQ(find(sheet, "browserFailure")->property("text").toString(),
              "The file couldn’t be downloaded. Try again in a moment.");
    QMetaObject::invokeMethod(browser, "choose", Q_ARG(QString, "dev.ada.tides"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(find(sheet, "browserFailure")->isVisible());
    QMetaObject::invokeMethod(browser, "install");
    QCoreApplication::processEvents();
    EXPECT_EQ(vesks->property("browser").value<QObject*>(), nullptr);
    ASSERT_TRUE(vesks->property("review").toMap().value("present").toBool())
        << vesks->property("installError").toString().toStdString();
    EXPECT_EQ(vesks->property("review").toMap().value("id").toString(), "dev.ada.tides");
    for (const auto& left : std::filesystem::recursive_directory_iterator(temp.path()))
        EXPECT_FALSE(left.path().extension() == ".nimbril") << left.path();
    QMetaObject::invokeMethod(vesks, "cancelInstall");
    // The window goes before the catalog, as in the application.
    handle.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With the directory out of reach the sheet is the header row, padded 12 all round, then the
// divider and the failure view centred under them; no band of empty room around the header.
TEST_F(VesksPaneViewTest, AnUnreachableDirectoryKeepsTheHeaderToItsRow) {
    testing::TempFolder temp;
    FakeHttpClient web;
    FakeFileDownloader files;
    web.answer("https://code.example/catalog.json", HttpAnswer{503, "down"});
    ExtensionCatalog catalog(directoryAt(temp.path()), web, files, clock);
    OpenedBrowser opened;
    ASSERT_NO_FATAL_FAILURE(openBrowser(catalog, opened));
    QObject* browser = opened.browser;
    QQuickItem* sheet = opened.sheet;
    for (int turn = 0; turn < 50 && browser->property("content").toInt() != ExtensionBrowserObject::Failed; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(browser->property("content").toInt(), ExtensionBrowserObject::Failed);
    EXPECT_EQ(browser->property("failedMessage").toString(), "The directory couldn\u2019t be reached.");
    opened.window->grabWindow();
    QQuickItem* header = find(sheet, "browserHeader");
    QQuickItem* search = find(sheet, "browserSearch");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(header->y(), 12);
    EXPECT_EQ(header->height(), search->height());
    QQuickItem* failure = find(sheet, "browserUnavailable");
    ASSERT_NE(failure, nullptr);
    ASSERT_TRUE(failure->isVisible());
    // Centred in the room under the header and its divider.
    const QRectF drawn = failure->mapRectToItem(sheet, QRectF(0, 0, failure->width(), failure->height()));
    const double below = header->height() + 24 + 1;
    EXPECT_NEAR(drawn.center().y(), below + (sheet->height() - below) / 2, 1);
    EXPECT_NEAR(drawn.center().x(), sheet->width() / 2, 1);
    handle.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vesks_pane_view_test
}  // namespace nimbril
