// The open notch's search on an X server of the test's own: keys typed on the server pass the
// application's key filter, the search finds what was typed, and Return or Ctrl+Return acts on it.

#include "tests/app/notch_desktop_fixture.h"

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/search/notch_search.h"
#include "tests/app/search_titles.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/x11/xcb_connection.h"
#include "app/platform/x11/xcb_hot_key_grabber.h"
#include "app/system/app_settings.h"
#include "app/system/app_settings_object.h"
#include "tests/notch/fake_hint_windows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace notch_search_xvfb_test {

class NotchSearchTest : public NotchDesktopTest {
protected:
    // Opens the first notch as its toggle key does, holding the keyboard.
    bool openWithKeyboard() {
        coordinator().activeController()->toggle();
        return eventually([&] { return site().viewModel().isExpanded() && site().panel().isActive(); });
    }

    // Posts a card over the local API as a client does; with a wait, its producer hears of a press
    // for up to a minute, which needs a button of the card's own to answer with.
    std::shared_ptr<FakeConnection> post(const std::string& body, bool waits) {
        WebhookServer* server = root->extensionHost().webhookServer();
        if (!server) return nullptr;
        auto connection = std::make_shared<FakeConnection>();
        server->received(server->accept(connection),
                         std::string(waits ? "POST /v1/vesks?await=60" : "POST /v1/vesks") +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        return connection;
    }

    // The visible items of the notch's view with this objectName, in item-tree order.
    QList<QQuickItem*> named(const QString& name) {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item || !item->isVisible()) return;
            if (item->objectName() == name) found.append(item);
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(site().panel().view());
        return found;
    }
    // Lets the page's arrival and the server's drawing finish.
    static void settle(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        eventually([&] { return timer.elapsed() >= milliseconds; });
    }
    // The notch's panel as the server shows it, kept under NIMBRIL_VIEW_SNAPSHOTS when set.
    void snapshotPanel(const std::string& name) {
        const Rect frame = site().panel().frame();
        snapshot(name, PixelRect{int(frame.x), int(frame.y), int(frame.width), int(frame.height)});
    }

    // The titles the search rows show, in order, and those of the ranked results for the query.
    QStringList rowTitles() { return testing::rowTitlesOf(named(QStringLiteral("searchRowTitle"))); }
    QStringList resultTitles() {
        return testing::rankedTitlesFor(*root, site().viewModel().searchQuery().toStdString());
    }

    void place(const std::vector<std::string>& keys) {
        NotchLayout layout = root->layoutStore().layout();
        for (const std::string& key : keys) layout.panel.push_back({key, PanelSize::Row, {}});
        root->layoutStore().replace(layout);
    }
};

TEST_F(NotchSearchTest, TypingQrThenReturnOpensTheQRCodeToolsPage) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type qr"));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QStringLiteral("qr");
    })) << "the letters start a search";
    EXPECT_EQ(site().viewModel().openToolID(), QStringLiteral("nimbril.search")) << "nothing opens before Return";

    // The field takes focus and then the letters typed while the page opened.
    advance(0.2);
    // The page shows the ranked results, the top hit selected and named in the footer.
    ASSERT_TRUE(eventually([&] {
        const QList<QQuickItem*> rows = named(QStringLiteral("searchRowReturn"));
        return !rows.isEmpty() && rows.front()->opacity() == 1.0;
    }));
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == QStringLiteral("qr"); }));
    const QList<QQuickItem*> hints = named(QStringLiteral("searchReturnHint"));
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints.front()->property("text").toString(), QStringLiteral("Opens QR Code"));
    const QList<QQuickItem*> fields = named(QStringLiteral("searchInput"));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_TRUE(eventually([&] { return fields.front()->hasActiveFocus(); })) << "the field takes the keyboard";
    EXPECT_EQ(fields.front()->property("text").toString(), QStringLiteral("qr"));
    EXPECT_TRUE(named(QStringLiteral("pageStandIn")).isEmpty());
    settle(400);
    snapshotPanel("NotchSearchTest.qr");

    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.qr"); }))
        << site().viewModel().openToolID().toStdString();
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the tool's page shows in the open notch";
}

// What is typed, and whether another result comes first: Ctrl+Return still takes the capture.
struct CaptureCase {
    const char* name;
    const char* typed;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class NotchCaptureTest : public NotchSearchTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(NotchCaptureTest, CtrlReturnAddsTheTypedLineToAPlacedChecklistAndItsProducerHearsAdd) {
    const std::string typed = GetParam().typed;
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    // The keyboard opens the panel on its first card; one that takes no typing leaves the letters
    // to the search.
    const auto first = post(R"({"id":"build","title":"Build","layout":"progress","data":{}})", false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(parseResponse(first->sent.value_or("")).status, 200) << first->sent.value_or("");
    const auto waiting = post(
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[{"id":"eggs","title":"Eggs"}],"addable":true},"actions":[{"id":"done","label":"Done"}]})",
        true);
    ASSERT_NE(waiting, nullptr);
    ASSERT_FALSE(waiting->sent.has_value()) << "the producer waits for a press";
    advance(1);
    ASSERT_TRUE(eventually([&] {
        return root->store().vesk("webhook/build") != nullptr && root->store().vesk("webhook/shopping") != nullptr;
    }));
    // Cards posted over HTTP are keyed under "webhook/"; only a placed one takes a line.
    place({"webhook/build", "webhook/shopping"});

    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type " + typed));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QString::fromStdString(typed);
    })) << "the letters start a search; entry query "
        << site().viewModel().entryQuery().toStdString();
    EXPECT_FALSE(waiting->sent.has_value()) << "typing alone adds nothing";
    ASSERT_TRUE(client->xdotool("key ctrl+Return"));

    ASSERT_TRUE(eventually([&] { return waiting->sent.has_value(); })) << "the producer was never answered";
    const Response answer = parseResponse(*waiting->sent);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body,
              JSONValue::object({{"id", "webhook/shopping"}, {"action", "add"}, {"label", "Add"}, {"input", typed}}));
    // The panel is left on the card the line went to, with no card's page open.
    EXPECT_TRUE(eventually([&] { return site().viewModel().selectedVeskID() == QStringLiteral("webhook/shopping"); }))
        << site().viewModel().selectedVeskID().toStdString();
    EXPECT_TRUE(site().viewModel().openVeskID().isEmpty()) << site().viewModel().openVeskID().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Typed, NotchCaptureTest,
                         ::testing::Values(
                             // Nothing else matches: the capture is the top hit.
                             CaptureCase{"NothingElseMatches", "milk"},
                             // The Build card is the top hit, yet Ctrl+Return takes the capture.
                             CaptureCase{"ACardMatchesFirst", "build"}),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             return std::string(info.param.name);
                         });

// The footer names Ctrl+Return with the return symbol, drawn as text in the footer's grey like
// the words beside it, not as the emoji face's blue keycap.
TEST_F(NotchSearchTest, TheFootersReturnSymbolDrawsAsText) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    const auto build = post(R"({"id":"build","title":"Build","layout":"progress","data":{}})", false);
    const auto shopping = post(
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[{"id":"eggs","title":"Eggs"}],"addable":true}})",
        false);
    ASSERT_TRUE(build && shopping);
    advance(1);
    ASSERT_TRUE(eventually([&] {
        return root->store().vesk("webhook/build") != nullptr && root->store().vesk("webhook/shopping") != nullptr;
    }));
    place({"webhook/build", "webhook/shopping"});
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type build"));
    advance(0.2);
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == QStringLiteral("build"); }));
    QQuickItem* hint = nullptr;
    ASSERT_TRUE(eventually([&] {
        const QList<QQuickItem*> hints = named(QStringLiteral("searchFurtherHint"));
        hint = hints.isEmpty() ? nullptr : hints.front();
        return hint && hint->property("text").toString() == QStringLiteral("Ctrl+\u21A9 adds it to Shopping");
    })) << (hint ? hint->property("text").toString().toStdString() : "no hint");
    settle(400);
    const QRectF scene(hint->mapToScene({0, 0}), QSizeF(hint->width(), hint->height()));
    const QPoint at = site().panel().mapToGlobal(scene.topLeft().toPoint());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QImage drawn =
        screen->grabWindow(0, at.x(), at.y(), int(std::ceil(scene.width())), int(std::ceil(scene.height()))).toImage();
    ASSERT_FALSE(drawn.isNull());
    int lit = 0;
    int coloured = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.value() < 48) continue;
            ++lit;
            coloured += pixel.hsvSaturation() > 60 ? 1 : 0;
        }
    EXPECT_GT(lit, 40) << "the hint is drawn";
    EXPECT_EQ(coloured, 0) << "in grey only";
    snapshotPanel("NotchSearchTest.footer");
}

// Typing, the arrows and a click on a row, on the running search page.
TEST_F(NotchSearchTest, DownMovesTheSelectionAndAClickRunsTheRowUnderThePointer) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type json"));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QStringLiteral("json");
    }));
    advance(0.2);
    ASSERT_TRUE(eventually([&] { return named(QStringLiteral("searchRowReturn")).size() >= 2; }));
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == QStringLiteral("json"); }));
    ASSERT_TRUE(client->xdotool("key Down"));
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchSelection() == 1; }));
    EXPECT_TRUE(eventually([&] {
        const QList<QQuickItem*> glyphs = named(QStringLiteral("searchRowReturn"));
        return glyphs.size() >= 2 && glyphs[0]->opacity() == 0.0 && glyphs[1]->opacity() == 1.0;
    }));
    settle(400);
    snapshotPanel("NotchSearchTest.json-down");

    // The top hit is the JSON tool; a click on it runs it though the second row is selected.
    QQuickItem* top = named(QStringLiteral("searchRowBackground")).front();
    const QPointF middle = top->mapToScene({top->width() / 2, top->height() / 2});
    const Rect frame = site().panel().frame();
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(int(frame.x + middle.x())) + " " +
                                std::to_string(int(frame.y + middle.y())) + " click 1"));
    EXPECT_TRUE(eventually([&] { return site().viewModel().openToolID() == QStringLiteral("tool.json"); }))
        << site().viewModel().openToolID().toStdString();
}

// Letters typed on and taken back on the running search page: the rows follow each edit in place,
// the top hit's row stays the same item, what the rows say is the ranked results', and the views
// log no fault (the fixture fails the test on one).
TEST_F(NotchSearchTest, TypingOnAndBackUpdatesTheRowsInPlace) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    ASSERT_TRUE(openWithKeyboard());
    ASSERT_TRUE(client->xdotool("type js"));
    ASSERT_TRUE(eventually([&] {
        const NotchViewModel& model = site().viewModel();
        return model.searchQuery() + model.pendingSearch() == QStringLiteral("js");
    }));
    advance(0.2);
    ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == QStringLiteral("js"); }));
    ASSERT_TRUE(eventually([&] { return !rowTitles().isEmpty() && rowTitles() == resultTitles(); }))
        << rowTitles().join(", ").toStdString() << " | " << resultTitles().join(", ").toStdString();
    QQuickItem* top = named(QStringLiteral("searchRowBackground")).front();
    const QList<QQuickItem*> fields = named(QStringLiteral("searchInput"));
    ASSERT_EQ(fields.size(), 1);
    ASSERT_TRUE(eventually([&] { return fields.front()->hasActiveFocus(); }));

    for (const auto& [keys, query] :
         std::vector<std::pair<std::string, QString>>{{"type on", QStringLiteral("json")},
                                                      {"key BackSpace BackSpace", QStringLiteral("js")},
                                                      {"type o", QStringLiteral("jso")}}) {
        ASSERT_TRUE(client->xdotool(keys));
        ASSERT_TRUE(eventually([&] { return site().viewModel().searchQuery() == query; }))
            << site().viewModel().searchQuery().toStdString();
        EXPECT_TRUE(eventually([&] { return rowTitles() == resultTitles(); }))
            << query.toStdString() << ": " << rowTitles().join(", ").toStdString() << " | "
            << resultTitles().join(", ").toStdString();
        const QList<QQuickItem*> rows = named(QStringLiteral("searchRowBackground"));
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.front(), top) << query.toStdString() << ": the top hit's row was made anew";
        const QList<QQuickItem*> glyphs = named(QStringLiteral("searchRowReturn"));
        ASSERT_EQ(glyphs.size(), rows.size());
        EXPECT_EQ(glyphs.front()->opacity(), 1.0) << "the top hit is selected after every edit";
    }
    EXPECT_EQ(fields.front()->property("text").toString(), QStringLiteral("jso"));
    settle(400);
    snapshotPanel("NotchSearchTest.jso-in-place");
}

// The quick-add hot key on the server, a line typed into its page and Return, with a checklist
// posted over the local API: its producer hears "add" and the hint shows under the notch.
class QuickAddTest : public NotchSearchTest {
protected:
    void SetUp() override {
        NotchSearchTest::SetUp();
        auto connection = XcbConnection::open(display);
        ASSERT_TRUE(connection.ok());
        grabber = std::make_unique<XcbHotKeyGrabber>(std::move(*connection));
        manager = std::make_unique<GlobalHotKeyManager>(*grabber);
        hotKeys = manager.get();
        useDesktop({.hints = &hints});
    }
    void TearDown() override {
        NotchSearchTest::TearDown();
        manager.reset();
        grabber.reset();
    }

    FakeHintWindows hints;
    std::unique_ptr<XcbHotKeyGrabber> grabber;
    std::unique_ptr<GlobalHotKeyManager> manager;
};

TEST_F(QuickAddTest, TheHotKeyOpensThePageAndReturnAddsTheTypedLine) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    const auto waiting = post(
        R"({"id":"shopping","title":"Shopping","layout":"checklist","data":{"items":[],"addable":true},"actions":[{"id":"done","label":"Done"}]})",
        true);
    ASSERT_NE(waiting, nullptr);
    advance(1);
    ASSERT_TRUE(eventually([&] { return root->store().vesk("webhook/shopping") != nullptr; }));
    place({"webhook/shopping"});
    // Ctrl+Shift+K, set for this test.
    root->settings().setQuickAddHotKey(KeyCombo{40, KeyCombo::kCommand | KeyCombo::kShift});
    ASSERT_TRUE(manager->isRegistered(GlobalHotKeyManager::Slot::quickAdd));

    ASSERT_TRUE(client->xdotool("key ctrl+shift+k"));
    ASSERT_TRUE(eventually([&] {
        return site().viewModel().openToolID() == QStringLiteral("nimbril.quick-add") && site().panel().isKey();
    }));
    ASSERT_TRUE(eventually([&] { return named(QStringLiteral("quickAddInput")).size() == 1; }));
    EXPECT_TRUE(named(QStringLiteral("pageStandIn")).isEmpty());
    // The first letters come before the field has focus; they reach it with the rest.
    ASSERT_TRUE(client->xdotool("type oat"));
    ASSERT_TRUE(eventually([&] { return site().viewModel().pendingQuickAdd() == QStringLiteral("oat"); }));
    advance(0.2);
    ASSERT_TRUE(eventually([&] { return named(QStringLiteral("quickAddInput")).front()->hasActiveFocus(); }));
    ASSERT_TRUE(client->xdotool("type \" milk\""));
    ASSERT_TRUE(eventually([&] {
        return site().viewModel().quickAddText() + site().viewModel().pendingQuickAdd() == QStringLiteral("oat milk");
    })) << site().viewModel().quickAddText().toStdString()
        << "|" << site().viewModel().pendingQuickAdd().toStdString();
    QQuickItem* field = named(QStringLiteral("quickAddInput")).front();
    ASSERT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("oat milk"); }))
        << "the typed text lands in the field";
    EXPECT_EQ(named(QStringLiteral("quickAddAddsTo")).front()->property("text").toString(),
              QStringLiteral("Adds to Shopping"));
    settle(400);
    snapshotPanel("QuickAddTest.typed");

    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return waiting->sent.has_value(); })) << "the producer was never answered";
    const Response answer = parseResponse(*waiting->sent);
    EXPECT_EQ(
        answer.body,
        JSONValue::object({{"id", "webhook/shopping"}, {"action", "add"}, {"label", "Add"}, {"input", "oat milk"}}));
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); }));
    ASSERT_TRUE(eventually([&] { return !hints.shown.empty(); }));
    EXPECT_EQ(hints.shown.back().label, (HintLabel{"Added to Shopping", std::nullopt}));
    const Rect hint = hints.shown.back().frame;
    const Rect notch = site().panel().frame();
    EXPECT_DOUBLE_EQ(hint.x + hint.width / 2, notch.x + notch.width / 2) << "centred under this notch";
}

// A line longer than the built-in checklist keeps: it is added cut, and the hint says so.
TEST_F(QuickAddTest, ALineCutToTheChecklistsLengthSaysSoInItsConfirmation) {
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    NotchLayout layout = root->layoutStore().layout();
    layout.panel = {{"builtin.checklist", PanelSize::Row, {}}};
    root->layoutStore().replace(layout);
    VeskPtr checklist;
    ASSERT_TRUE(eventually([&] {
        for (const VeskPtr& vesk : root->store().vesks())
            if (vesk->source.id == "builtin.checklist") checklist = vesk;
        return checklist != nullptr;
    }));
    root->settings().setQuickAddHotKey(KeyCombo{40, KeyCombo::kCommand | KeyCombo::kShift});
    ASSERT_TRUE(client->xdotool("key ctrl+shift+k"));
    ASSERT_TRUE(eventually([&] { return named(QStringLiteral("quickAddInput")).size() == 1; }));
    std::string line;
    for (int word = 0; line.size() < 210; ++word) line += "word" + std::to_string(word) + " ";
    line = line.substr(0, 210);
    ASSERT_TRUE(client->xdotool("type --delay 1 '" + line + "'"));
    advance(0.2);
    ASSERT_TRUE(eventually([&] {
        return (site().viewModel().quickAddText() + site().viewModel().pendingQuickAdd()).toStdString() == line;
    }));
    ASSERT_TRUE(client->xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !hints.shown.empty(); }));
    EXPECT_EQ(hints.shown.back().label,
              (HintLabel{"Added to " + checklist->payload.title + ", cut to its first 200 characters", std::nullopt}));
}

}  // namespace notch_search_xvfb_test
}  // namespace nimbril::testing
