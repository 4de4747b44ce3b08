// Every layout in every form a card is drawn in: the tile, the card (resting and hovered), the
// panel row (resting and hovered), the hero and the glance. Each draws its own views: no
// stand-in box is made anywhere, not even a hidden one.
#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/model/layout_content.h"
#include "tests/render/payload_card.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace card_stand_ins_view_test {

const QString kForms = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property string form: "tile"
    property bool hovered: false
    width: 420; height: 460
    ViewEnvironment.isStaticRender: true
    Item {
        width: 400; height: 440
        ViewEnvironment.rowIsHovering: root.hovered
        Loader {
            objectName: "form"
            width: root.form === "tile" ? 170 : 380
            sourceComponent: root.form === "tile" ? tile : root.form === "card" ? card
                           : root.form === "row" ? row : root.form === "hero" ? hero : glance
        }
    }
    Component { id: tile; VeskTile { vesk: root.card } }
    Component { id: card; VeskCard { vesk: root.card } }
    Component { id: row; ExpandedVesk { vesk: root.card; style: 0 } }
    Component { id: hero; ExpandedVesk { vesk: root.card; style: 1 } }
    Component { id: glance; CompactTrailing { vesk: root.card } }
})");

constexpr const char* kButtons =
    R"("actions": [{"id": "open", "label": "Open", "icon": "arrow.up.right", "role": "primary"},
                   {"id": "later", "label": "Later"}])";

struct Payload {
    const char* name;
    std::string json;  // the payload's layout and data, with its buttons
    bool stale = false;
    // The content of the layouts only built-in sources send, put in place of the payload's.
    std::optional<LayoutContent> builtIn = std::nullopt;
};

FilesContent twoFiles() {
    FilesContent files;
    files.files = {"file:///tmp/a.txt", "file:///tmp/b.txt"};
    return files;
}

ClipsContent oneClip() {
    ClipItem clip;
    clip.id = "1";
    clip.preview = "copied";
    clip.copiedAt = 1780999000;
    ClipsContent clips;
    clips.clips = {clip};
    return clips;
}

std::vector<Payload> everyLayout() {
    const std::string buttons = kButtons;
    return {
        {"stat", R"("layout": "stat", "data": {"value": 1247, "reference": 1190, "period": "today"}, )" + buttons},
        {"progress with a fraction",
         R"("layout": "progress", "data": {"fraction": 0.62, "step": "Building"}, )" + buttons},
        {"progress with eight stages",
         R"("layout": "progress", "data": {"stages": [{"name": "a", "state": "success"}, {"name": "b", "state": "success"},
            {"name": "c", "state": "running"}, {"name": "d", "state": "idle"}, {"name": "e", "state": "idle"},
            {"name": "f", "state": "idle"}, {"name": "g", "state": "idle"}, {"name": "h", "state": "idle"}]}, )" +
             buttons},
        {"session", R"("layout": "session", "data": {"startedAt": 1780990000, "agent": "Agent"}, )" + buttons},
        {"list", R"("layout": "list", "data": {"items": [{"id": "1", "title": "One", "state": "failure"},
            {"id": "2", "title": "Two", "url": "https://example.com/2"}], "total": 7}, )" +
                     buttons},
        {"score", R"("layout": "score", "data": {"sides": [{"name": "Home", "score": "2"}, {"name": "Away",
            "score": "1"}], "clock": "71'"}, )" +
                      buttons},
        {"countdown", R"("layout": "countdown", "data": {"target": 1781003600}, )" + buttons},
        {"media without artwork",
         R"("layout": "media", "data": {"title": "Song", "artist": "Band", "isPlaying": false}, )" + buttons},
        {"meter with one gauge",
         R"("layout": "meter", "data": {"meters": [{"label": "Spend", "fraction": 0.42}]}, )" + buttons},
        {"meter with two gauges", R"("layout": "meter", "data": {"meters": [{"label": "Session", "fraction": 0.42},
            {"label": "Week", "fraction": 0.7}]}, )" +
                                      buttons},
        {"stale meter with two gauges",
         R"("layout": "meter", "data": {"meters": [{"label": "Session", "fraction": 0.42},
            {"label": "Week", "fraction": 0.7}]}, )" +
             buttons,
         true},
        {"checklist", R"("layout": "checklist", "data": {"items": [{"id": "1", "title": "Milk"},
            {"id": "2", "title": "Eggs", "done": true}]}, )" +
                          buttons},
        {"note", R"("layout": "note", "data": {"text": "First line\nSecond line"}, )" + buttons},
        {"month", R"("layout": "month", "data": {"month": "2026-06-01", "today": "2026-06-09"}, )" + buttons},
        {"files", R"("layout": "stat", "data": {"value": 2}, )" + buttons, false, twoFiles()},
        {"clips", R"("layout": "stat", "data": {"value": 1}, )" + buttons, false, oneClip()},
    };
}

TEST(CardStandInsViewTest, EveryLayoutDrawsItsOwnViewsInEveryForm) {
    struct Form {
        const char* form;
        bool hovered;
    };
    const Form forms[] = {{"tile", false}, {"card", false}, {"card", true},   {"row", false},
                          {"row", true},   {"hero", false}, {"glance", false}};
    for (const Payload& payload : everyLayout()) {
        std::optional<Vesk> vesk = payloadVesk(payload.json, "running", payload.stale);
        ASSERT_TRUE(vesk);
        if (payload.builtIn) vesk->payload.content = *payload.builtIn;
        const QVariant card = cardValue(*vesk);
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(payload.name) + " as " + form.form + (form.hovered ? ", hovered" : ""));
            ViewHarness view;
            ASSERT_TRUE(
                view.load(kForms, {{"card", card}, {"form", QString::fromUtf8(form.form)}, {"hovered", form.hovered}}))
                << view.errors().toStdString();
            view.grab();
            QQuickItem* drawn = view.item(QStringLiteral("form"))->property("item").value<QQuickItem*>();
            ASSERT_NE(drawn, nullptr);
            EXPECT_GT(drawn->width() * drawn->height(), 0) << "the form draws something";
            const auto standIns = view.items(QStringLiteral("layoutStandIn"));
            EXPECT_TRUE(standIns.isEmpty()) << standIns.size() << " stand-in(s), the first for "
                                            << standIns.value(0)->property("viewName").toString().toStdString();
        }
    }
}

}  // namespace card_stand_ins_view_test
}  // namespace nimbril::testing
