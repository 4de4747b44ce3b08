#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <fstream>

#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/support/temp_folder.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace files_view_test {

QVariant filesCard(const std::vector<std::string>& files, bool airDrop = false) {
    Vesk vesk;
    vesk.payload.id = "builtin.shelf/files";
    vesk.payload.title = "Shelf";
    vesk.payload.state = VeskState::Idle;
    FilesContent content;
    content.files = files;
    vesk.payload.content = content;
    if (airDrop) {
        VeskAction action;
        action.id = "airdrop";
        action.label = "AirDrop";
        vesk.payload.actions.push_back(action);
    }
    vesk.source.id = "builtin.shelf";
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

std::vector<std::string> numberedFiles(std::size_t count) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < count; ++i) files.push_back("file:///tmp/shelf/shot%20" + std::to_string(i) + ".png");
    return files;
}

const QString kHost = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int form: CardForms.Card
    property int style: 0
    property var calls: []
    width: 400; height: 600
    QtObject {
        id: interactions
        function perform(vesk, action, text) {
            root.calls = root.calls.concat([action.id + (text === undefined ? "" : "|" + text)])
        }
        function dragOut(began) { root.calls = root.calls.concat(["dragOut " + began]) }
    }
    ViewEnvironment.interactions: interactions
    LayoutDispatch { objectName: "dispatch"; vesk: root.card; form: root.form; style: root.style; width: 380 }
})");

QStringList calls(ViewHarness& view) { return view.root()->property("calls").toStringList(); }

TEST(FilesViewTest, EachFormShowsItsShareOfTheFiles) {
    struct Case {
        const char* name;
        int form;
        int style;
        std::size_t files;
        const char* rows;  // objectName of one shown file
        int shown;
        const char* marker;  // objectName of the overflow marker
        QString markerText;
    };
    const Case cases[] = {
        {"card of three", 0, 0, 3, "heldFileRow", 3, "filesMore", {}},
        {"card of four", 0, 0, 4, "heldFileRow", 3, "filesMore", QStringLiteral("1 more")},
        {"hero of forty", 1, 1, 40, "heldFileRow", 40, "filesOverflow", {}},
        {"hero of forty-one", 1, 1, 41, "heldFileRow", 40, "filesOverflow",
         QStringLiteral("And 1 more \u00b7 Drag all takes every one")},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(
            view.load(kHost, {{"card", filesCard(numberedFiles(c.files))}, {"form", c.form}, {"style", c.style}}))
            << view.errors().toStdString();
        EXPECT_EQ(view.items(QString::fromLatin1(c.rows)).size(), c.shown) << c.name;
        QQuickItem* marker = view.item(QString::fromLatin1(c.marker));
        ASSERT_NE(marker, nullptr) << c.name;
        EXPECT_EQ(marker->isVisible(), !c.markerText.isEmpty()) << c.name;
        if (!c.markerText.isEmpty() && QString::fromLatin1(c.marker) == QStringLiteral("filesOverflow")) {
            EXPECT_EQ(marker->property("text").toString(), c.markerText) << c.name;
        }
    }
}

const QString kTile = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    width: 300; height: 40
    FilesTileStrip { vesk: root.card }
})");

TEST(FilesViewTest, TheTileShowsFiveThumbnailsAndCountsTheRest) {
    for (const std::size_t count : {5u, 6u, 1005u}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kTile, {{"card", filesCard(numberedFiles(count))}})) << view.errors().toStdString();
        EXPECT_EQ(view.items(QStringLiteral("filesTileThumbnail")).size(), 5);
        QQuickItem* plus = view.item(QStringLiteral("filesTilePlus"));
        EXPECT_EQ(plus->isVisible(), count > 5);
        if (count > 5) {
            EXPECT_EQ(plus->property("text").toString(), QStringLiteral("+%1").arg(count - 5));
        }
    }
}

TEST(FilesViewTest, OneFileHasNoDragAllAndASummaryThatDoesNotNameIt) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kHost, {{"card", filesCard({"file:///tmp/shelf/only.png"})}, {"form", 1}, {"style", 1}}))
        << view.errors().toStdString();
    EXPECT_FALSE(view.item(QStringLiteral("dragAllHandle"))->isVisible());
    EXPECT_EQ(view.item(QStringLiteral("filesSummary"))->property("text").toString(), QStringLiteral("1 image"));

    ViewHarness two;
    ASSERT_TRUE(two.load(kHost, {{"card", filesCard(numberedFiles(2))}, {"form", 1}, {"style", 1}}));
    EXPECT_TRUE(two.item(QStringLiteral("dragAllHandle"))->isVisible());
    EXPECT_EQ(two.item(QStringLiteral("dragAllText"))->property("text").toString(), QStringLiteral("Drag all 2"));
}

TEST(FilesViewTest, ALongNameKeepsItsStartAndExtension) {
    ViewHarness view;
    const std::string name = "Quarterly report for the board meeting of 2026-06-09 final version.pdf";
    ASSERT_TRUE(view.load(kHost, {{"card", filesCard({"/tmp/shelf/" + name})}})) << view.errors().toStdString();
    const auto labels = view.items(QStringLiteral("heldFileName"));
    ASSERT_EQ(labels.size(), 1);
    QQuickItem* label = labels.front();
    EXPECT_EQ(label->property("elide").toInt(), int(Qt::ElideMiddle));
    view.grab();
}

// Presses, moves and releases the left button at points of the window.
void dragBy(ViewHarness& view, QPointF from, QPointF by) {
    QTest::mousePress(&view.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QTest::mouseMove(&view.window(), (from + by).toPoint());
    QTest::mouseRelease(&view.window(), Qt::LeftButton, Qt::NoModifier, (from + by).toPoint());
}

TEST(FilesViewTest, ARowDragsItsFileOutAndAClickShowsIt) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "My Report.pdf";
    std::ofstream(file) << "pdf";
    const std::string url = "file://" + folder.path().string() + "/My%20Report.pdf";
    auto& drags = viewServices().fileDrags;

    struct Case {
        const char* name;
        QPointF by;
        bool accepts;
        bool revealed;
        bool delivered;
    };
    const Case cases[] = {
        {"a 2-point move is a click", {2, 0}, true, true, false},
        {"a 4-point move drags", {4, 0}, true, false, true},
        {"a refused drop delivers nothing", {0, 5}, false, false, false},
    };
    for (const Case& c : cases) {
        drags.dragged.clear();
        drags.revealed.clear();
        drags.accepts = c.accepts;
        ViewHarness view;
        ASSERT_TRUE(view.load(kHost, {{"card", filesCard({url})}})) << view.errors().toStdString();
        const auto mains = view.items(QStringLiteral("heldFileMain"));
        ASSERT_EQ(mains.size(), 1);
        const QRectF main =
            mains.front()->mapRectToScene(QRectF(0, 0, mains.front()->width(), mains.front()->height()));
        dragBy(view, main.center(), c.by);
        EXPECT_EQ(drags.revealed.size(), c.revealed ? 1u : 0u) << c.name;
        if (c.revealed && !drags.revealed.empty()) {
            EXPECT_EQ(drags.revealed.front(), std::vector<std::filesystem::path>{file});
        }
        EXPECT_EQ(drags.dragged.size(), c.revealed ? 0u : 1u) << c.name;
        const QString deliveredCall = QStringLiteral("delivered|") + QString::fromStdString(file.string());
        EXPECT_EQ(calls(view).contains(deliveredCall), c.delivered)
            << c.name << " " << calls(view).join(", ").toStdString();
        EXPECT_EQ(calls(view).contains(QStringLiteral("dragOut true")), !c.revealed) << c.name;
        EXPECT_EQ(calls(view).contains(QStringLiteral("dragOut false")), !c.revealed) << c.name;
    }
}

TEST(FilesViewTest, ACardViewThatGoesDuringTheDragStillLetsTheNotchGoAndDelivers) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "Notes.txt";
    std::ofstream(file) << "notes";
    const std::string url = "file://" + file.string();
    auto& drags = viewServices().fileDrags;
    struct Case {
        const char* name;
        bool accepts;
        bool delivered;
    };
    const Case cases[] = {{"an accepted drop", true, true}, {"a refused drop", false, false}};
    for (const Case& c : cases) {
        drags.dragged.clear();
        drags.accepts = c.accepts;
        ViewHarness view;
        ASSERT_TRUE(view.load(kHost, {{"card", filesCard({url})}})) << view.errors().toStdString();
        const auto mains = view.items(QStringLiteral("heldFileMain"));
        ASSERT_EQ(mains.size(), 1);
        QPointer<QQuickItem> area = view.items(QStringLiteral("fileDragArea")).value(0);
        ASSERT_TRUE(area) << c.name;
        // The card's files change while the drag runs: its views are made anew.
        drags.during = [&] {
            view.root()->setProperty("card", filesCard({}));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const QRectF main =
            mains.front()->mapRectToScene(QRectF(0, 0, mains.front()->width(), mains.front()->height()));
        dragBy(view, main.center(), {6, 0});
        drags.during = [] {};
        EXPECT_FALSE(area) << c.name << ": the dragged view went during the drag";
        ASSERT_EQ(drags.dragged.size(), 1u) << c.name;
        const QStringList made = calls(view);
        EXPECT_TRUE(made.contains(QStringLiteral("dragOut false"))) << c.name << " " << made.join(", ").toStdString();
        const QString deliveredCall = QStringLiteral("delivered|") + QString::fromStdString(file.string());
        EXPECT_EQ(made.contains(deliveredCall), c.delivered) << c.name << " " << made.join(", ").toStdString();
    }
}

TEST(FilesViewTest, TheStackCarriesEveryFileOfTheCard) {
    auto& drags = viewServices().fileDrags;
    drags.dragged.clear();
    drags.accepts = true;
    ViewHarness view;
    ASSERT_TRUE(view.load(kHost, {{"card", filesCard(numberedFiles(10))}, {"form", 1}})) << view.errors().toStdString();
    EXPECT_EQ(view.items(QStringLiteral("fileStackLayer")).size(), 3);
    dragBy(view, view.geometry(QStringLiteral("fileStack")).center(), {6, 0});
    ASSERT_EQ(drags.dragged.size(), 1u);
    EXPECT_EQ(drags.dragged.front().size(), 10u);
    EXPECT_EQ(drags.dragged.front()[9], std::filesystem::path("/tmp/shelf/shot 9.png"));
    const QStringList made = calls(view);
    const auto delivered = std::find_if(
        made.begin(), made.end(), [](const QString& call) { return call.startsWith(QStringLiteral("delivered|")); });
    ASSERT_NE(delivered, made.end());
    EXPECT_EQ(delivered->count(QLatin1Char('\n')), 9);
}

TEST(FilesViewTest, NothingDragsInAStaticRender) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    required property vesk card
    width: 400; height: 100
    ViewEnvironment.isStaticRender: true
    FilesCard { vesk: parent.card; width: 380 }
})"),
                          {{"card", filesCard(numberedFiles(2))}}))
        << view.errors().toStdString();
    EXPECT_EQ(view.items(QStringLiteral("heldFileRow")).size(), 2);
    EXPECT_TRUE(view.items(QStringLiteral("fileDragArea")).isEmpty());
}

}  // namespace files_view_test
}  // namespace nimbril::testing
