#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/base/sha256.h"
#include "app/platform/network/fake_file_downloader.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/secrets/background_secrets_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/directory_listing_json.h"
#include "app/runtime/extension_catalog.h"
#include "app/settings/qt/preference_field_model.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/sources/source_host.h"
#include "tests/app/program_modules.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/runtime/zip_archives.h"
#include "tests/support/qml_faults.h"
#include "tests/support/loopback_request.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace vesks_pane_xvfb_test {

constexpr const char* kSetupID = "dev.e2e.setup";

// The running application on the tests' X server, with the runtime, the shipped extensions and
// one extension of the test's that waits for a required option.
class VesksPaneAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qtOnXvfb().empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        const nlohmann::json option{
            {"name", "account"}, {"title", "Account"}, {"type", "textfield"}, {"required", true}};
        temp.write("support/Extensions/setup/package.json",
                   nlohmann::json{{"type", "module"},
                                  {"nimbril",
                                   {{"id", kSetupID},
                                    {"title", "Setup"},
                                    {"icon", "bolt"},
                                    {"preferences", nlohmann::json::array({option})}}}}
                       .dump());
        temp.write("support/Extensions/setup/dist/index.js", "export default { async run() { return []; } };\n");
        real = std::make_unique<LinuxPlatform>();
        AppRoot::Platform faces = real->platform("1.0.0");
        faces.secrets = std::make_shared<MemorySecretsStore>();
        adjust(faces);
        root = std::make_unique<AppRoot>(std::move(faces));
        root->start({.skipOnboarding = true});
    }
    void TearDown() override {
        // The window's engine goes at the next turn of the event loop, before the root.
        if (QQuickWindow* window = settingsWindow()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (root) {
            bool stopped = false;
            root->stop([&] { stopped = true; });
            runEvents(10, [&] { return stopped; });
        }
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        real.reset();
        EXPECT_EQ(qmlFaults.text(), "") << "the views reported faults";
    }
    // A test's own roads out, put in place of the platform's before the root is made.
    virtual void adjust(AppRoot::Platform&) {}
    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    const InstalledExtension* extension(const std::string& id) {
        for (const InstalledExtension& item : root->extensionHost().extensions())
            if (item.id() == id) return &item;
        return nullptr;
    }

    QmlFaults qmlFaults;
    TempFolder temp;
    std::unique_ptr<LinuxPlatform> real;
    std::unique_ptr<AppRoot> root;
};

TEST_F(VesksPaneAppTest, ThePaneListsSourcesPlacesThemAndSetsUpAnExtension) {
    ASSERT_TRUE(runEvents(30, [&] { return extension(kSetupID) != nullptr; }));
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/") + kSetupID}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == kSetupID; }));

    // Every built-in source, then the extensions with the shipped agents among them.
    QStringList ids;
    for (const QVariant& row : vesks->property("rows").toList()) ids << row.toMap().value("id").toString();
    const auto& descriptors = root->sourceHost().descriptors();
    ASSERT_FALSE(descriptors.empty());
    EXPECT_EQ(ids.first(), QString::fromStdString(descriptors.front().id));
    EXPECT_TRUE(ids.contains("dev.nimbril.claude-code")) << ids.join(",").toStdString();

    // A built-in source placed from its page shows in the notch's arrangement at once.
    const std::string builtin = descriptors.front().id;
    QMetaObject::invokeMethod(vesks, "select", Q_ARG(QString, QString::fromStdString(builtin)));
    EXPECT_EQ(vesks->property("detailKind").toInt(), VesksPaneObject::Builtin);
    QMetaObject::invokeMethod(vesks, "setEar", Q_ARG(int, 1));
    const Arrangement arranged = root->notchData().arrangement();
    EXPECT_TRUE(std::any_of(arranged.left.begin(), arranged.left.end(),
                            [&](const Arrangement::Chip& chip) { return chip.id() == builtin; }));

    // The test extension, placed in the panel, waits for its option until it is typed.
    QMetaObject::invokeMethod(vesks, "select", Q_ARG(QString, kSetupID));
    QMetaObject::invokeMethod(vesks, "setPanel", Q_ARG(bool, true));
    ASSERT_TRUE(runEvents(
        20, [&] { return std::holds_alternative<InstalledExtension::NeedsSetup>(extension(kSetupID)->status); }));
    EXPECT_TRUE(root->notchData().arrangement().panel.back().needsSetup);
    const QList<QObject*> fields = vesks->property("fields").value<QList<QObject*>>();
    ASSERT_EQ(fields.size(), 1);
    auto* account = qobject_cast<PreferenceFieldModel*>(fields[0]);
    ASSERT_NE(account, nullptr);
    account->setText("ada");
    account->commit();
    EXPECT_EQ(root->extensionHost().preferenceValue("account", kSetupID), PreferenceValue{std::string("ada")});
    EXPECT_TRUE(runEvents(
        20, [&] { return !std::holds_alternative<InstalledExtension::NeedsSetup>(extension(kSetupID)->status); }));
    EXPECT_TRUE(runEvents(5, [&] { return vesks->property("rows").toList().size() == ids.size(); }));
    window->grabWindow().save(QString::fromStdString((temp / "vesks.png").string()));
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/vesks-app.png");
}

// A package file opened with the application is reviewed in the Vesks pane, and the review
// sheet's Install puts it in the list, at the end of the panel, selected.
TEST_F(VesksPaneAppTest, AnOpenedPackageIsReviewedInstalledPlacedAndSelected) {
    constexpr const char* kID = "dev.e2e.opened";
    const nlohmann::json manifest{{"id", kID},
                                  {"title", "Opened"},
                                  {"author", "Ada"},
                                  {"icon", "star"},
                                  {"permissions", {{"network", {"api.example.org"}}}}};
    const auto package = temp / "opened.nimbril";
    std::ofstream(package, std::ios::binary) << writeZip(
        {{"package.json", nlohmann::json{{"type", "module"}, {"version", "1.0.0"}, {"nimbril", manifest}}.dump()},
         {"dist/index.js", "export default { async run() { return []; } };\n"}});
    ASSERT_TRUE(runEvents(30, [&] { return extension(kSetupID) != nullptr; }));
    EXPECT_FALSE(mapsProgramModule("nimbril-archives.so")) << "nothing was unpacked yet";
    root->handle({{InstanceRequest::Kind::file, package.string()}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(runEvents(20, [&] { return vesks->property("review").toMap().value("present").toBool(); }))
        << vesks->property("installError").toString().toStdString();
    EXPECT_EQ(vesks->property("review").toMap().value("confirm").toString(), "Install");
    EXPECT_TRUE(mapsProgramModule("nimbril-archives.so")) << "the program's module unpacked the package";
    runEvents(0.3, [] { return false; });
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/vesks-install-review-app.png");
    QMetaObject::invokeMethod(vesks, "confirmInstall");
    EXPECT_EQ(vesks->property("installError").toString(), "");
    ASSERT_TRUE(runEvents(30, [&] { return extension(kID) != nullptr; }));
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == kID; }));
    EXPECT_FALSE(vesks->property("review").toMap().value("present").toBool());
    EXPECT_EQ(root->layoutStore().layout().panel.back().key, kID);
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/vesks-installed-app.png");
}

// Finds a view item by its objectName anywhere in the window's item tree, popups included.
QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = itemNamed(child, name)) return found;
    return nullptr;
}
QQuickItem* viewItem(QQuickWindow* window, const char* name) {
    return itemNamed(window->contentItem(), QString::fromLatin1(name));
}

// The custom source's page shows the section; a vesk added there is tested against the
// server, saved with its token, and polled by the running source without a restart.
TEST_F(VesksPaneAppTest, ACustomVeskAddedInSettingsIsTestedSavedAndPolled) {
    LoopbackHttpServer server;
    server.route("/stats", {200, {{"Content-Type", "application/json"}}, R"({"data":{"p95":42}})"});
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/builtin.custom")}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == "builtin.custom"; }));
    QMetaObject::invokeMethod(vesks, "setPanel", Q_ARG(bool, true));
    auto* section = vesks->property("customVesks").value<QObject*>();
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(runEvents(5, [&] {
        QQuickItem* item = viewItem(window, "customVesksSection");
        return item && item->isVisible() && item->height() > 0;
    }));
    EXPECT_TRUE(viewItem(window, "customVesksEmpty")->isVisible());

    QMetaObject::invokeMethod(section, "addNew");
    ASSERT_TRUE(runEvents(5, [&] { return viewItem(window, "customVeskEditor") != nullptr; }));
    EXPECT_EQ(viewItem(window, "customVeskEditor")->width(), 460);
    EXPECT_EQ(viewItem(window, "customVeskEditor")->height(), 620);
    const auto set = [&](const char* field, const QVariant& value) {
        QMetaObject::invokeMethod(section, "set", Q_ARG(QString, field), Q_ARG(QVariant, value));
    };
    set("name", "Latency");
    // An address longer than its field shows from its start, where its scheme and host are.
    set("url", "https://api.example.org/repos/nimbril-app/nimbril/stats/latency/p95?window=1h&region=all");
    QQuickItem* urlField = viewItem(window, "urlField");
    ASSERT_NE(urlField, nullptr);
    runEvents(0.2, [] { return false; });
    QRectF start;
    QRectF end;
    QMetaObject::invokeMethod(urlField, "positionToRectangle", Q_RETURN_ARG(QRectF, start), Q_ARG(int, 0));
    QMetaObject::invokeMethod(urlField, "positionToRectangle", Q_RETURN_ARG(QRectF, end),
                              Q_ARG(int, urlField->property("length").toInt()));
    EXPECT_NEAR(start.x(), 0, 1) << "the field shows its start";
    EXPECT_GT(end.x(), urlField->width()) << "the end lies past the field";
    set("url", QString::fromStdString(server.url("/stats")));
    set("path", "data.p95");
    set("unit", "ms");
    set("token", "tok");
    EXPECT_EQ(section->property("editor").toMap().value("confirmTitle").toString(), "Add");
    QMetaObject::invokeMethod(section, "test");
    ASSERT_TRUE(runEvents(10, [&] { return section->property("editor").toMap().value("hasOutcome").toBool(); }));
    const QVariantMap tested = section->property("editor").toMap();
    EXPECT_TRUE(tested.value("succeeded").toBool()) << tested.value("outcome").toString().toStdString();
    EXPECT_TRUE(tested.value("outcome").toString().startsWith("42"))
        << tested.value("outcome").toString().toStdString();
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].header("Authorization"), "Bearer tok");
    runEvents(0.3, [] { return false; });
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/custom-vesk-editor-app.png");

    // A redirect to another origin is not followed, so the typed token stays with its server.
    LoopbackHttpServer elsewhere;
    elsewhere.route("/stats", {200, {}, "7"});
    // Another port is another origin.
    server.route("/moved", {302, {{"Location", elsewhere.url("/stats")}}, ""});
    set("url", QString::fromStdString(server.url("/moved")));
    QMetaObject::invokeMethod(section, "test");
    ASSERT_TRUE(runEvents(10, [&] { return !section->property("editor").toMap().value("testing").toBool(); }));
    EXPECT_FALSE(section->property("editor").toMap().value("succeeded").toBool());
    EXPECT_TRUE(elsewhere.received().empty());
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[1].header("Authorization"), "Bearer tok");
    set("url", QString::fromStdString(server.url("/stats")));

    QMetaObject::invokeMethod(section, "save");
    EXPECT_FALSE(section->property("editing").toBool());
    ASSERT_EQ(root->customVesks().vesks().size(), 1u);
    EXPECT_EQ(root->customVesks().vesks()[0].name, "Latency");
    EXPECT_EQ(section->property("rows").toList().size(), 1);
    EXPECT_EQ(section->property("rows").toList()[0].toMap().value("detail").toString(), "127.0.0.1");
    // The running source asks the new vesk's address with the saved token, with no restart.
    ASSERT_TRUE(runEvents(20, [&] { return server.received().size() >= 3; }));
    EXPECT_EQ(server.received().back().header("Authorization"), "Bearer tok");
    EXPECT_TRUE(std::filesystem::exists(temp / "support" / "custom-vesks.json"));
    ASSERT_TRUE(runEvents(5, [&] { return viewItem(window, "customVeskRow") != nullptr; }));
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/custom-vesks-section-app.png");
}

// The pet's page shows the look section; a hat and a colour chosen there reach the pet's
// options and its appearance in the layout.
TEST_F(VesksPaneAppTest, ThePetsLookAndColourChosenInSettingsAreStored) {
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/builtin.pip")}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == "builtin.pip"; }));
    auto* pip = vesks->property("pipLook").value<QObject*>();
    ASSERT_NE(pip, nullptr);
    ASSERT_TRUE(runEvents(5, [&] {
        QQuickItem* item = viewItem(window, "pipLookSection");
        return item && item->isVisible() && item->height() > 0;
    }));
    // Opening wrote nothing.
    EXPECT_FALSE(root->sourceHost().preferenceValue("hat", "builtin.pip").has_value() &&
                 std::get<std::string>(*root->sourceHost().preferenceValue("hat", "builtin.pip")) != "nothing");
    EXPECT_TRUE(pip->property("isPlain").toBool());

    QMetaObject::invokeMethod(pip, "choose", Q_ARG(QString, "hat"), Q_ARG(QString, "crown"));
    QMetaObject::invokeMethod(pip, "pickTint", Q_ARG(QString, "pink"));
    EXPECT_EQ(root->sourceHost().preferenceValue("hat", "builtin.pip"), PreferenceValue{std::string("crown")});
    EXPECT_EQ(root->layoutStore().layout().appearance.at("builtin.pip").tint, IconTint::Pink);
    EXPECT_EQ(pip->property("tint").toString(), "pink");
    ASSERT_TRUE(runEvents(5, [&] {
        QQuickItem* tile = viewItem(window, "pipTile-hat-crown");
        QQuickItem* outline = tile ? tile->findChild<QQuickItem*>("tileOutline") : nullptr;
        return outline && outline->property("border").value<QObject*>() &&
               outline->property("border").value<QObject*>()->property("color").value<QColor>().alpha() == 255;
    }));
    runEvents(0.3, [] { return false; });
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/pip-look-app.png");

    // White takes the pet back to no appearance entry.
    QMetaObject::invokeMethod(pip, "pickTint", Q_ARG(QString, "white"));
    EXPECT_EQ(root->layoutStore().layout().appearance.count("builtin.pip"), 0u);
}

// Every item under `item` whose objectName starts with `prefix`, in item-tree order.
void itemsStarting(QQuickItem* item, const QString& prefix, std::vector<QQuickItem*>& found) {
    if (item->objectName().startsWith(prefix)) found.push_back(item);
    for (QQuickItem* child : item->childItems()) itemsStarting(child, prefix, found);
}

QRectF inWindow(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// At the window's own size, the pet's section fits its page: the mood strip and each look row's
// grid and tiles end inside the page's right edge, and the grids use the width they have.
TEST_F(VesksPaneAppTest, ThePetsLookFitsItsPageAtTheWindowsOwnSize) {
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/builtin.pip")}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    ASSERT_TRUE(runEvents(10, [&] {
        QQuickItem* item = viewItem(window, "pipLookSection");
        return item && item->isVisible() && item->height() > 0;
    }));
    runEvents(0.5, [] { return false; });
    EXPECT_EQ(window->width(), 940);
    EXPECT_EQ(window->height(), 880);
    QQuickItem* page = viewItem(window, "veskPage");
    ASSERT_NE(page, nullptr);
    const QRectF pane = inWindow(page);
    // What the page shows of its content: its width less the scroll bar's.
    const double right = pane.left() + page->property("availableWidth").toDouble();
    ASSERT_GT(right - pane.left(), 300);
    ASSERT_LE(right, window->width());
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/pip-look-fits-app.png");

    QQuickItem* strip = viewItem(window, "pipPreview");
    ASSERT_NE(strip, nullptr);
    EXPECT_LE(inWindow(strip).right(), right);
    std::vector<QQuickItem*> moods;
    itemsStarting(strip, QStringLiteral("pipMood"), moods);
    ASSERT_EQ(moods.size(), 6u);
    for (QQuickItem* mood : moods) {
        EXPECT_LE(inWindow(mood).right(), inWindow(strip).right()) << "a mood past the strip";
        EXPECT_GE(inWindow(mood).left(), inWindow(strip).left());
    }
    struct Row {
        const char* part;
        std::size_t options;
    };
    for (const Row& row : {Row{"form", 5}, Row{"hat", 10}, Row{"eyes", 6}, Row{"neck", 4}, Row{"pattern", 4}}) {
        SCOPED_TRACE(row.part);
        const QString name = QStringLiteral("pipGrid-") + QString::fromLatin1(row.part);
        QQuickItem* grid = viewItem(window, name.toLatin1().constData());
        ASSERT_NE(grid, nullptr);
        EXPECT_LE(inWindow(grid).right(), right);
        std::vector<QQuickItem*> tiles;
        itemsStarting(grid, QStringLiteral("pipTile-") + QString::fromLatin1(row.part) + "-", tiles);
        ASSERT_EQ(tiles.size(), row.options);
        double widest = 0;
        for (QQuickItem* tile : tiles) {
            EXPECT_LE(inWindow(tile).right(), right + 0.5) << tile->objectName().toStdString();
            EXPECT_GE(tile->width(), 70) << "columns of at least 70";
            EXPECT_NEAR(tile->width(), tiles.front()->width(), 0.5) << "every column as wide";
            widest = std::max(widest, inWindow(tile).right());
        }
        // Tiles stand 6 apart from the leading edge, however few they are.
        for (std::size_t n = 1; n < tiles.size(); ++n) {
            if (std::abs(inWindow(tiles[n]).top() - inWindow(tiles[n - 1]).top()) < 1) {
                EXPECT_NEAR(inWindow(tiles[n]).left() - inWindow(tiles[n - 1]).right(), 6, 0.5);
            }
        }
        // A row that wraps has as many columns as the width takes: no room is left for another.
        const auto firstLine = std::count_if(tiles.begin(), tiles.end(), [&](QQuickItem* tile) {
            return std::abs(inWindow(tile).top() - inWindow(tiles.front()).top()) < 1;
        });
        if (static_cast<std::size_t>(firstLine) < row.options) {
            EXPECT_LT(right - widest, 76);
        }
    }
}

constexpr const char* kListedID = "dev.e2e.tides";
constexpr const char* kListedFile = "https://github.com/ada/tides/releases/download/v1/tides.nimbril";

// The running application whose web client and downloader answer the public directory's
// addresses with a catalog of one listing and its package.
class DirectoryInstallAppTest : public VesksPaneAppTest {
protected:
    void adjust(AppRoot::Platform& faces) override {
        const std::string package = writeZip(
            {{"package.json", nlohmann::json{{"type", "module"},
                                             {"version", "1.0.0"},
                                             {"nimbril", {{"id", kListedID}, {"title", "Tides"}, {"icon", "water"}}}}
                                  .dump()},
             {"dist/index.js", "export default { async run() { return []; } };\n"}});
        DirectoryListing listing;
        listing.id = kListedID;
        listing.title = "Tides";
        listing.author = "Ada";
        listing.repo = "ada/tides";
        listing.version = "1.0.0";
        listing.file = kListedFile;
        listing.sha256 = sha256Hex(package);
        const nlohmann::json catalog{
            {"version", 1}, {"extensions", nlohmann::json::array({nlohmann::json::parse(toJson(listing).dump())})}};
        web.answer(std::string(ExtensionCatalog::kPublicCatalog), HttpAnswer{200, catalog.dump()});
        files.answer(kListedFile, {200, package});
        faces.services.web = web;
        faces.downloads = files;
    }

    FakeHttpClient web;
    FakeFileDownloader files;
};

// A listing chosen in the directory browser is downloaded, reviewed, installed, placed at the
// end of the panel and selected, and its downloaded file is gone.
TEST_F(DirectoryInstallAppTest, ABrowserEntryIsDownloadedReviewedInstalledAndSelected) {
    ASSERT_TRUE(runEvents(30, [&] { return extension(kSetupID) != nullptr; }));
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions")}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(vesks->property("canBrowse").toBool());
    QMetaObject::invokeMethod(vesks, "openBrowser", Q_ARG(QString, QString()));
    auto* browser = vesks->property("browser").value<QObject*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(runEvents(10, [&] { return browser->property("rows").toList().size() == 1; }))
        << browser->property("failedMessage").toString().toStdString();
    QMetaObject::invokeMethod(browser, "choose", Q_ARG(QString, kListedID));
    QMetaObject::invokeMethod(browser, "install");
    ASSERT_TRUE(runEvents(20, [&] { return vesks->property("review").toMap().value("present").toBool(); }))
        << vesks->property("installError").toString().toStdString();
    EXPECT_EQ(vesks->property("browser").value<QObject*>(), nullptr);
    ASSERT_EQ(files.downloads().size(), 1u);
    QMetaObject::invokeMethod(vesks, "confirmInstall");
    ASSERT_TRUE(runEvents(30, [&] { return extension(kListedID) != nullptr; }));
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == kListedID; }));
    EXPECT_EQ(root->layoutStore().layout().panel.back().key, kListedID);
    EXPECT_FALSE(std::filesystem::exists(files.downloads()[0].file));
}

// A keyring that holds each store until the test lets it answer, as the desktop's keyring holds it
// while its prompt waits for the person, and then keeps or refuses it.
class HeldKeyring final : public SecretStoring {
public:
    std::optional<std::string> read(std::string_view name, std::string_view owner) const override {
        return m_memory.read(name, owner);
    }
    SecretLookup lookup(std::string_view name, std::string_view owner) const override {
        return m_memory.lookup(name, owner);
    }
    std::optional<std::vector<StoredSecret>> everySecret() const override { return m_memory.everySecret(); }
    Result<void, SecretError> writeSecret(std::string_view secret, std::string_view name,
                                          std::string_view owner) override {
        std::unique_lock lock(m_mutex);
        ++m_held;
        m_answer.wait(lock, [this] { return m_lets > 0 || m_openForGood; });
        --m_held;
        if (m_lets > 0) --m_lets;
        if (m_refusing) return SecretError{"Couldn’t save it: the test's keyring refused."};
        return m_memory.writeSecret(secret, name, owner);
    }
    Result<void, SecretError> removeSecret(std::string_view name, std::string_view owner) override {
        return m_memory.removeSecret(name, owner);
    }
    int held() const {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    // Lets the oldest held store answer: kept, or refused.
    void let(bool keep) {
        std::lock_guard lock(m_mutex);
        m_refusing = !keep;
        ++m_lets;
        m_answer.notify_all();
    }
    void openForGood() {
        std::lock_guard lock(m_mutex);
        m_openForGood = true;
        m_answer.notify_all();
    }
    const MemorySecretsStore& memory() const { return m_memory; }

private:
    MemorySecretsStore m_memory;
    mutable std::mutex m_mutex;
    std::condition_variable m_answer;
    int m_held = 0;
    int m_lets = 0;
    bool m_refusing = false;
    bool m_openForGood = false;
};

class KeyringSheetAppTest : public VesksPaneAppTest {
protected:
    void adjust(AppRoot::Platform& faces) override {
        faces.secrets = std::make_shared<BackgroundSecretsStore>(keyring, faces.services.background.get());
    }
    void TearDown() override {
        keyring->openForGood();
        VesksPaneAppTest::TearDown();
    }

    std::shared_ptr<HeldKeyring> keyring = std::make_shared<HeldKeyring>();
};

// While the keyring holds the token the application goes on answering and the sheet stays open,
// reading as saved; a refusal is told on the sheet, and a later save that the keyring keeps closes it.
TEST_F(KeyringSheetAppTest, ATokenTheKeyringRefusesIsToldOnTheSheetThatAskedForIt) {
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/builtin.custom")}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QObject* vesks = window->property("vesks").value<QObject*>();
    ASSERT_NE(vesks, nullptr);
    ASSERT_TRUE(runEvents(10, [&] { return vesks->property("selectedID").toString() == "builtin.custom"; }));
    QMetaObject::invokeMethod(vesks, "setPanel", Q_ARG(bool, true));
    auto* section = vesks->property("customVesks").value<QObject*>();
    ASSERT_NE(section, nullptr);
    QMetaObject::invokeMethod(section, "addNew");
    ASSERT_TRUE(runEvents(5, [&] { return viewItem(window, "customVeskEditor") != nullptr; }));
    const auto set = [&](const char* field, const QVariant& value) {
        QMetaObject::invokeMethod(section, "set", Q_ARG(QString, field), Q_ARG(QVariant, value));
    };
    set("name", "Latency");
    set("url", "https://api.example.org/stats");
    set("path", "data.p95");
    set("token", "s3cret");
    const auto editor = [&] { return section->property("editor").toMap(); };

    QMetaObject::invokeMethod(section, "save");
    ASSERT_TRUE(runEvents(5, [&] { return keyring->held() == 1; })) << "the token never reached the keyring";
    // The keyring holds the store: the event loop turns, the record is saved, the sheet waits.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start(10);
    // The local API answers meanwhile, from a client on a thread of its own.
    std::string health;
    std::atomic<bool> answered = false;
    std::thread client;
    const auto endpoint = nlohmann::json::parse(readText(temp / "support/webhook.json"), nullptr, false);
    if (endpoint.is_object() && endpoint.value("port", 0) > 0)
        client = std::thread(
            [&health, &answered, port = endpoint.value("port", 0), token = endpoint.value("token", std::string())] {
                health = loopbackRequest(static_cast<std::uint16_t>(port),
                                         "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                             token + "\r\nConnection: close\r\n\r\n");
                answered = true;
            });
    runEvents(1.0, [] { return false; });
    ASSERT_TRUE(runEvents(5, [&] { return answered.load(); })) << "the local API did not answer";
    client.join();
    ticks.stop();
    EXPECT_TRUE(health.starts_with("HTTP/1.1 200")) << "the answer: " << health;
    EXPECT_EQ(keyring->held(), 1) << "the keyring let go before the API was asked";
    EXPECT_LT(longestGap, 100) << "the main loop stood still for " << longestGap << " ms";
    EXPECT_TRUE(section->property("editing").toBool());
    EXPECT_TRUE(editor().value("saving").toBool());
    EXPECT_FALSE(editor().value("canSave").toBool());
    EXPECT_EQ(editor().value("tokenPrompt").toString(), "Saved · type to replace");
    ASSERT_EQ(root->customVesks().vesks().size(), 1u);

    keyring->let(false);
    ASSERT_TRUE(runEvents(5, [&] { return !editor().value("saving").toBool(); }));
    EXPECT_TRUE(section->property("editing").toBool()) << "the sheet closed over the refusal";
    EXPECT_EQ(editor().value("tokenError").toString(), "The keyring didn't keep the token.");
    ASSERT_TRUE(runEvents(5, [&] {
        QQuickItem* told = viewItem(window, "tokenError");
        return told && told->isVisible() && told->property("text").toString() == "The keyring didn't keep the token.";
    }));
    EXPECT_TRUE(viewItem(window, "confirmButton")->isEnabled());
    runEvents(0.3, [] { return false; });
    if (const char* keep = std::getenv("NIMBRIL_KEEP_PICTURES"))
        window->grabWindow().save(QString(keep) + "/custom-vesk-token-refused-app.png");

    QMetaObject::invokeMethod(section, "save");
    ASSERT_TRUE(runEvents(5, [&] { return keyring->held() == 1; }));
    keyring->let(true);
    ASSERT_TRUE(runEvents(5, [&] { return !section->property("editing").toBool(); }));
    EXPECT_EQ(keyring->memory().read(CustomVeskStore::tokenName(root->customVesks().vesks()[0].id),
                                     CustomVeskStore::kTokenOwner),
              "s3cret");
}

}  // namespace vesks_pane_xvfb_test
}  // namespace nimbril::testing
