// The picks of the onboarding that web-service extensions serve, in the running application on a
// fresh profile with its runtime: none of those extensions comes with it, so each tile says it is
// not installed and each card says so in its header and goes on with Skip for Now, which Return
// presses, waiting for nothing; with a small
// extension of each id installed in the support folder, every one asks for what its extension
// declares, takes it on Return or a click on Save, and ends with its card in the notch or a
// plain failure. Such ids belong to Nimbril's own extensions, so the test ones lie beside the
// shipped ones, in a copy of the build's resources. The agents' step with no agent found says
// so and goes on the same way.

#include "app/layout/layout_store.h"
#include "app/notch/qt_notch_sites.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/runtime/extension_host.h"
#include "tests/app/running_app_fixture.h"
#include "tests/support/qt_event_loop.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace first_run_picks_xvfb_test {

using Beat = FirstRun::Beat;
using ID = FirstRunPick::ID;

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// The web-service picks, with their tiles' names and the header of each card while its extension
// is not installed.
struct WebPick {
    ID id;
    const char* tile;
    const char* extension;
    const char* title;
    const char* hint;
};

constexpr const char* kNothingToShow = "None comes with Nimbril, so this pick has nothing to show yet.";

const WebPick kWebPicks[] = {
    {ID::googleCalendar, "googleCalendar", "dev.nimbril.google-calendar", "No Google Calendar extension",
     kNothingToShow},
    {ID::github, "github", "dev.nimbril.github", "No GitHub extension", kNothingToShow},
    {ID::stripe, "stripe", "dev.nimbril.stripe", "No store extension",
     "None comes with Nimbril for any store, so your sales have nothing to show yet."},
    {ID::vercel, "vercel", "dev.nimbril.vercel", "No Vercel extension", kNothingToShow},
    {ID::linear, "linear", "dev.nimbril.linear", "No Linear extension", kNothingToShow},
    {ID::markets, "markets", "dev.nimbril.markets", "No Markets extension", kNothingToShow},
};

class FirstRunPicksTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
    }
    void TearDown() override {
        stopRoot();
        RunningAppTest::TearDown();
    }

    // The onboarding on the fresh profile with the runtime, as a person starts it, until its
    // stage has the keyboard at the pick beat.
    void startAtThePickBeat() {
        client->xdotool("mousemove 640 700");
        AppRoot::Platform faces = ownPlatform();
        if (m_resources) faces.resources = m_resources;
        ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces), {}));
        // The runtime has listed what is installed before anything is chosen.
        ASSERT_TRUE(runEvents(30, [&] { return root->extensionHost().isRuntimeReady(); }))
            << root->extensionHost().runtimeError().value_or("no runtime error");
        ASSERT_TRUE(runEvents(20, [&] { return root->firstRun() && site().viewModel().firstRunView(); }));
        ASSERT_TRUE(runEvents(5, [&] { return site().panel().isKey(); }));
        for (const Beat next : {Beat::hello, Beat::dress, Beat::pick}) {
            ASSERT_TRUE(client->xdotool("key Return"));
            ASSERT_TRUE(reaches(next));
        }
    }
    bool reaches(Beat wanted, double seconds = 10) {
        return runEvents(seconds, [&] { return root->firstRun() && root->firstRun()->beat() == wanted; });
    }
    bool heads(ID id, double seconds = 10) {
        return runEvents(seconds, [&] {
            const FirstRun* run = root->firstRun();
            return run && run->beat() == Beat::connect && !run->queue().empty() && run->queue().front() == id;
        });
    }
    QQuickItem* stage() { return site().panel().contentItem(); }
    // The shown item of that name once it stays put (the notch grows and cards push in).
    QQuickItem* onStage(const QString& name, QQuickItem* under = nullptr) {
        return settledItem([&] { return findItem(under ? under : stage(), name); });
    }
    QString textOf(const char* name, const char* property = "text") {
        QQuickItem* item = onStage(QString::fromLatin1(name));
        return item ? item->property(property).toString() : QStringLiteral("<not shown>");
    }
    bool shows(const char* name) { return findItem(stage(), QString::fromLatin1(name)) != nullptr; }
    bool click(QQuickItem* item) { return pointAt(item, true); }
    bool clickOnStage(const char* name) { return click(onStage(QString::fromLatin1(name))); }
    bool placed(const std::string& key) { return root->layoutStore().layout().placedKeys().contains(key); }
    // Writes a small extension beside the shipped ones, in a copy of the build's resources.
    void installExtension(const std::string& folder, const std::string& manifest, const std::string& script) {
        if (!m_resources) {
            const auto built = ownPlatform().resources;
            ASSERT_TRUE(built) << "the build's resources";
            m_resources = temp / "resources";
            std::filesystem::create_directories(*m_resources / "Extensions");
            for (const auto& entry : std::filesystem::directory_iterator(*built))
                if (entry.path().filename() != "Extensions")
                    std::filesystem::create_symlink(entry.path(), *m_resources / entry.path().filename());
            if (std::filesystem::exists(*built / "Extensions"))
                for (const auto& entry : std::filesystem::directory_iterator(*built / "Extensions"))
                    std::filesystem::create_symlink(entry.path(),
                                                    *m_resources / "Extensions" / entry.path().filename());
        }
        temp.write("resources/Extensions/" + folder + "/package.json",
                   R"({"type":"module","nimbril":)" + manifest + "}");
        temp.write("resources/Extensions/" + folder + "/dist/index.js", script);
    }
    bool listed(const std::string& id) {
        const auto& extensions = root->extensionHost().extensions();
        return std::any_of(extensions.begin(), extensions.end(),
                           [&](const InstalledExtension& e) { return e.manifest.id == id; });
    }
    // The pictures asked for when this is run by hand.
    void picture(const std::string& name) { snapshot("first-picks-" + name); }

    std::optional<std::filesystem::path> m_resources;
};

TEST_F(FirstRunPicksTest, EveryWebServicePickWithoutItsExtensionSaysSoAndWaitsForNothing) {
    ASSERT_NO_FATAL_FAILURE(startAtThePickBeat());
    for (const WebPick& pick : kWebPicks) {
        QQuickItem* tile = onStage("pickTile_" + QString::fromLatin1(pick.tile));
        ASSERT_NE(tile, nullptr) << pick.tile;
        QQuickItem* label = findItem(tile, QStringLiteral("pickNotInstalled"));
        EXPECT_EQ(label ? label->property("text").toString() : QStringLiteral("<none>"),
                  QStringLiteral("Not installed"))
            << pick.tile;
    }
    for (const char* builtin : {"timer", "weather", "agents"}) {
        QQuickItem* tile = onStage("pickTile_" + QString::fromLatin1(builtin));
        ASSERT_NE(tile, nullptr) << builtin;
        EXPECT_EQ(findItem(tile, QStringLiteral("pickNotInstalled")), nullptr) << builtin << " needs no extension";
    }
    const NotchLayout before = root->layoutStore().layout();
    // Chosen with the real pointer: nothing lands in the notch that could not show.
    for (const WebPick& pick : kWebPicks) ASSERT_TRUE(clickOnStage(("pickTile_" + std::string(pick.tile)).c_str()));
    ASSERT_TRUE(clickOnStage("pickTile_agents"));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->chosen().size() == std::size(kWebPicks) + 1; }));
    EXPECT_EQ(root->layoutStore().layout().placedKeys(), before.placedKeys());
    picture("pick-beat");
    ASSERT_TRUE(client->xdotool("key Return"));

    // With no agent found here, the agents' step says so in its header and how to go on later;
    // its one way on is the Return button, and Return presses it.
    ASSERT_TRUE(heads(ID::agents));
    EXPECT_EQ(textOf("connectTitle"), QStringLiteral("No coding agent found"));
    EXPECT_EQ(textOf("connectHint"),
              QStringLiteral("Nimbril looked for Claude Code, Codex and Cursor on this computer."));
    EXPECT_EQ(textOf("agentsNoneFoundDetail"),
              QStringLiteral("Install one later, then connect it in Settings \u25B8 Agents."));
    EXPECT_EQ(textOf("connectSkipOn", "title"), QStringLiteral("Skip for Now"));
    EXPECT_EQ(textOf("connectSkipOn", "key"), QStringLiteral("return"));
    EXPECT_FALSE(shows("connectSkip")) << "one Skip for Now, the button";
    EXPECT_FALSE(shows("connectWaiting"));
    EXPECT_FALSE(shows("agentRow"));
    picture("agents-none-found");
    ASSERT_TRUE(client->xdotool("key Return"));

    for (const WebPick& pick : kWebPicks) {
        SCOPED_TRACE(pick.tile);
        ASSERT_TRUE(heads(pick.id));
        // The header says what the card is; nothing names an extension's id.
        EXPECT_EQ(textOf("connectTitle"), QString::fromUtf8(pick.title));
        EXPECT_EQ(textOf("connectHint"), QString::fromUtf8(pick.hint));
        EXPECT_EQ(textOf("missingExtensionDetail"),
                  QStringLiteral("Skip it for now: nothing is added to your notch for it."));
        EXPECT_EQ(textOf("connectSkipOn", "title"), QStringLiteral("Skip for Now"));
        EXPECT_EQ(textOf("connectSkipOn", "key"), QStringLiteral("return"));
        EXPECT_FALSE(shows("connectSkip"));
        for (const char* waiting : {"liveVesks", "preferenceEntry", "storeChooser", "preferenceSave", "connectWaiting"})
            EXPECT_FALSE(shows(waiting)) << waiting;
        EXPECT_FALSE(placed(pick.extension));
        if (pick.id == ID::github) {
            picture("connect-not-installed");
            // Past the slow watch it still says what it said: there was nothing to wait for.
            runEvents(21);
            EXPECT_EQ(textOf("connectTitle"), QString::fromUtf8(pick.title));
            EXPECT_NE(onStage(QStringLiteral("connectSkipOn")), nullptr);
            EXPECT_FALSE(shows("liveSlow"));
        }
        if (pick.id == ID::stripe) {
            picture("connect-no-store");
            // The button answers the pointer as Return does.
            ASSERT_TRUE(clickOnStage("connectSkipOn"));
            continue;
        }
        ASSERT_TRUE(client->xdotool("key Return"));
    }
    ASSERT_TRUE(reaches(Beat::tryIt));
    for (const WebPick& pick : kWebPicks) EXPECT_FALSE(placed(pick.extension)) << pick.tile;
}

// Each extension posts its card once it has what it asks for; the deploys' one fails instead.
constexpr const char* kPostsWhenSetUp = R"(export default {
  run(ctx) {
    const wanted = ctx.manifest.preferences ?? [];
    if (wanted.some((p) => !ctx.preferences[p.name])) return;
    ctx.vesk.update({ id: 'main', title: ctx.manifest.title, layout: 'stat', data: { value: 1 } });
  },
};
)";
constexpr const char* kFails = R"(export default {
  run() { throw new Error('The token was refused.'); },
};
)";

TEST_F(FirstRunPicksTest, EveryWebServicePickWithItsExtensionTakesWhatItAsksForAndEnds) {
    const auto preference = [](const char* name, const char* title, const char* type) {
        return std::string(R"({"name":")") + name + R"(","title":")" + title + R"(","type":")" + type +
               R"(","required":true})";
    };
    const auto manifest = [](const char* id, const char* title, const std::string& preferences) {
        return std::string(R"({"id":")") + id + R"(","title":")" + title + R"(","icon":"bolt","preferences":[)" +
               preferences + "]}";
    };
    installExtension("google-calendar",
                     manifest("dev.nimbril.google-calendar", "Google Calendar",
                              preference("address", "Secret address", "textfield")),
                     kPostsWhenSetUp);
    installExtension("github", manifest("dev.nimbril.github", "GitHub", ""), kPostsWhenSetUp);
    installExtension("stripe", manifest("dev.nimbril.stripe", "Stripe", preference("apiKey", "API key", "password")),
                     kPostsWhenSetUp);
    installExtension("vercel", manifest("dev.nimbril.vercel", "Vercel", preference("token", "Token", "password")),
                     kFails);
    installExtension("linear", manifest("dev.nimbril.linear", "Linear", ""), kPostsWhenSetUp);
    installExtension("markets",
                     manifest("dev.nimbril.markets", "Markets", preference("symbols", "Symbols", "textfield")),
                     kPostsWhenSetUp);
    ASSERT_NO_FATAL_FAILURE(startAtThePickBeat());
    for (const WebPick& pick : kWebPicks) ASSERT_TRUE(listed(pick.extension)) << pick.extension;
    for (const WebPick& pick : kWebPicks) {
        QQuickItem* tile = onStage("pickTile_" + QString::fromLatin1(pick.tile));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(findItem(tile, QStringLiteral("pickNotInstalled")), nullptr) << pick.tile << " is installed";
        ASSERT_TRUE(click(tile));
    }
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->chosen().size() == std::size(kWebPicks); }));
    ASSERT_TRUE(client->xdotool("key Return"));

    // A field the extension declares, typed into and sent with Return; the card that comes proves
    // it and the card moves on by itself.
    const auto typeAndReturn = [&](const char* field, const char* text) {
        QQuickItem* input = onStage(QString::fromLatin1(field));
        ASSERT_NE(input, nullptr) << field;
        ASSERT_TRUE(runEvents(5, [&] { return input->hasActiveFocus(); })) << "the first empty field has the keys";
        ASSERT_TRUE(client->xdotool(std::string("type ") + text));
        ASSERT_TRUE(client->xdotool("key Return"));
    };
    const auto inTheNotchThenOn = [&](ID now, ID next) {
        EXPECT_NE(onStage(QStringLiteral("connectInYourNotch")), nullptr) << "its card came";
        EXPECT_TRUE(heads(next)) << "moved on by itself after " << rawValue(now);
    };

    ASSERT_TRUE(heads(ID::googleCalendar));
    EXPECT_FALSE(shows("missingExtension"));
    ASSERT_NO_FATAL_FAILURE(typeAndReturn("preferenceField_address", "https://calendar.invalid/basic.ics"));
    ASSERT_TRUE(runEvents(15, [&] { return placed("dev.nimbril.google-calendar"); }));
    inTheNotchThenOn(ID::googleCalendar, ID::github);

    // Its own card is all it waits for: placed as it came up.
    EXPECT_TRUE(placed("dev.nimbril.github"));
    inTheNotchThenOn(ID::github, ID::stripe);

    // The store chooser, then the store's key, sent with a click on Save.
    ASSERT_TRUE(clickOnStage("storeTile"));
    QQuickItem* key = onStage(QStringLiteral("preferenceField_apiKey"));
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(runEvents(5, [&] { return key->hasActiveFocus(); }));
    ASSERT_TRUE(client->xdotool("type rk_test_1"));
    QQuickItem* save = onStage(QStringLiteral("preferenceSave"));
    ASSERT_TRUE(runEvents(5, [&] { return save && save->property("enabled_").toBool(); }));
    ASSERT_TRUE(click(save));
    ASSERT_TRUE(runEvents(15, [&] { return placed("dev.nimbril.stripe"); }));
    inTheNotchThenOn(ID::stripe, ID::vercel);

    // The deploys' extension fails: "Checking…" lasts until the slow watch, then the card says
    // what went wrong and offers to change the token.
    ASSERT_NO_FATAL_FAILURE(typeAndReturn("preferenceField_token", "tok_1"));
    ASSERT_TRUE(runEvents(10, [&] { return placed("dev.nimbril.vercel"); }));
    EXPECT_EQ(textOf("connectWaitingText"), QStringLiteral("Checking\u2026"));
    ASSERT_TRUE(runEvents(25, [&] { return shows("liveSlow"); })) << "the check ends";
    EXPECT_EQ(textOf("liveSlowTitle"), QStringLiteral("Vercel hasn\u2019t shown anything yet"));
    // The extension's own error, as the host words a failed run.
    EXPECT_EQ(textOf("liveSlowDetail").toStdString(), "Runtime error -32000: The token was refused.");
    EXPECT_EQ(textOf("connectChange", "title"), QStringLiteral("Change token"));
    EXPECT_FALSE(shows("connectWaitingText")) << "no Checking\u2026 left";
    picture("connect-slow");
    ASSERT_TRUE(clickOnStage("connectSkip"));

    ASSERT_TRUE(heads(ID::linear));
    inTheNotchThenOn(ID::linear, ID::markets);

    ASSERT_NO_FATAL_FAILURE(typeAndReturn("preferenceField_symbols", "AAPL,NVDA"));
    ASSERT_TRUE(runEvents(15, [&] { return placed("dev.nimbril.markets"); }));
    EXPECT_EQ(root->extensionHost().preferenceValue("symbols", "dev.nimbril.markets"),
              std::optional<PreferenceValue>(std::string("AAPL,NVDA")));
    EXPECT_EQ(root->extensionHost().preferenceValue("from", "dev.nimbril.markets"),
              std::optional<PreferenceValue>(std::string("typed")));
    EXPECT_NE(onStage(QStringLiteral("connectInYourNotch")), nullptr);
    ASSERT_TRUE(reaches(Beat::tryIt));
    EXPECT_FALSE(placed("dev.nimbril.vercel")) << "skipped, so taken out";
    for (const char* kept : {"dev.nimbril.google-calendar", "dev.nimbril.github", "dev.nimbril.stripe",
                             "dev.nimbril.linear", "dev.nimbril.markets"})
        EXPECT_TRUE(placed(kept)) << kept;
}

// A watchlist extension that declares no field and never posts a card: "Save" is there and Return
// presses it, and "Checking…" gives way within the slow watch to what to do, with nothing typed to
// check.
TEST_F(FirstRunPicksTest, AWatchlistWithNothingToTypeSavesOnReturnAndItsCheckEnds) {
    installExtension("markets", R"({"id":"dev.nimbril.markets","title":"Markets","icon":"bolt"})",
                     "export default { run() {} };\n");
    ASSERT_NO_FATAL_FAILURE(startAtThePickBeat());
    ASSERT_TRUE(clickOnStage("pickTile_markets"));
    ASSERT_TRUE(runEvents(5, [&] { return root->firstRun()->chosen().contains(ID::markets); }));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(heads(ID::markets));
    QQuickItem* save = onStage(QStringLiteral("preferenceSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->property("enabled_").toBool()) << "nothing to type, so it can always be saved";
    EXPECT_EQ(findItem(stage(), QStringLiteral("preferenceGroup_symbols")), nullptr);
    EXPECT_EQ(textOf("connectWaitingText"), QStringLiteral("Waiting for you"));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(runEvents(10, [&] { return placed("dev.nimbril.markets"); })) << "Return saved it";
    EXPECT_EQ(root->extensionHost().preferenceValue("from", "dev.nimbril.markets"),
              std::optional<PreferenceValue>(std::string("typed")));
    EXPECT_EQ(textOf("connectWaitingText"), QStringLiteral("Checking\u2026"));
    EXPECT_NE(onStage(QStringLiteral("liveStarting")), nullptr) << "its card is awaited, not its empty form";
    ASSERT_TRUE(runEvents(25, [&] { return shows("liveSlow"); })) << "the check ends";
    EXPECT_EQ(textOf("liveSlowTitle"), QStringLiteral("Markets hasn\u2019t shown anything yet"));
    EXPECT_EQ(textOf("liveSlowDetail"), QStringLiteral("Skip it for now and finish setting it up in Settings."));
    EXPECT_EQ(textOf("connectWaitingText"), QStringLiteral("Waiting for you"));
    picture("connect-watchlist-slow");
    ASSERT_TRUE(clickOnStage("connectSkip"));
    ASSERT_TRUE(reaches(Beat::tryIt));
    EXPECT_FALSE(placed("dev.nimbril.markets"));
}

}  // namespace first_run_picks_xvfb_test
}  // namespace nimbril::testing
