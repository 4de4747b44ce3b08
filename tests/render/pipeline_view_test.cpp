#include <QTest>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/card_values_qml.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace pipeline_view_test {

const QString kStepper = QStringLiteral(R"(
Item {
    id: root
    property var shownStages: []
    property int hiddenCount: 0
    property bool dimmed: false
    width: 300; height: 200
    PipelineStepper {
        objectName: "stepper"
        width: 300
        stages: root.shownStages
        hidden: root.hiddenCount
        dimmed: root.dimmed
    }
})");

const QString kStrip = QStringLiteral(R"(
Item {
    id: root
    property var shownStages: []
    property int hiddenCount: 0
    property real glyph: 10
    width: 200; height: 30
    PipelineStrip {
        objectName: "strip"
        y: 10
        stages: root.shownStages
        glyph: root.glyph
        link: 8
        hidden: root.hiddenCount
    }
})");

struct StageShape {
    const char* name;
    VeskState state = VeskState::Idle;
    const char* detail = nullptr;
    const char* url = nullptr;
};

QVariantList stages(std::initializer_list<StageShape> shapes) {
    QVariantList list;
    for (const StageShape& shape : shapes) {
        Stage stage;
        stage.name = shape.name;
        stage.state = shape.state;
        if (shape.detail) stage.detail = shape.detail;
        if (shape.url) stage.url = shape.url;
        list.append(QVariant::fromValue(StageQml(stage)));
    }
    return list;
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

QColor colorOf(const QQuickItem* item) { return item->property("color").value<QColor>(); }

TEST(PipelineStepperViewTest, AcrossInEqualColumnsWhenFewAndShortElseDown) {
    struct Case {
        const char* name;
        QVariantList stages;
        int hidden;
        const char* form;
    };
    const Case cases[] = {
        {"four short", stages({{"Build"}, {"Test"}, {"Stage"}, {"Ship"}}), 0, "pipelineAcross"},
        {"five", stages({{"Build"}, {"Test"}, {"Stage"}, {"Ship"}, {"Verify"}}), 0, "pipelineDown"},
        {"a long detail", stages({{"Build", VeskState::Running, "waiting for a runner"}}), 0, "pipelineDown"},
        {"some hidden", stages({{"Build"}, {"Test"}}), 2, "pipelineDown"},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kStepper, {{"shownStages", c.stages}, {"hiddenCount", c.hidden}}))
            << view.errors().toStdString();
        EXPECT_TRUE(view.item(QString::fromLatin1(c.form))) << c.name;
    }
    ViewHarness view;
    ASSERT_TRUE(view.load(kStepper, {{"shownStages", stages({{"Build"}, {"Test"}, {"Ship"}})}}))
        << view.errors().toStdString();
    for (QQuickItem* column : view.items(QStringLiteral("acrossColumn"))) EXPECT_DOUBLE_EQ(column->width(), 100);
}

TEST(PipelineStepperViewTest, LinksLightAfterASucceededStageOnlyAndTheEndsAreBare) {
    ViewHarness view;
    ASSERT_TRUE(view.load(
        kStepper,
        {{"shownStages",
          stages({{"Build", VeskState::Success}, {"Test", VeskState::Failure}, {"Ship", VeskState::Running}})}}))
        << view.errors().toStdString();
    const QList<QQuickItem*> in = view.items(QStringLiteral("acrossLinkIn"));
    const QList<QQuickItem*> out = view.items(QStringLiteral("acrossLinkOut"));
    ASSERT_EQ(in.size(), 3);
    ASSERT_EQ(out.size(), 3);
    const QColor lit = toQColor(NotchPalette::secondary);
    const QColor dark = toQColor(faded(NotchPalette::tertiary, 0.5));
    EXPECT_TRUE(colorNear(colorOf(out[0]), lit, 1));
    EXPECT_TRUE(colorNear(colorOf(in[1]), lit, 1));
    EXPECT_TRUE(colorNear(colorOf(out[1]), dark, 1));  // after the failed stage
    EXPECT_TRUE(colorNear(colorOf(in[2]), dark, 1));
    EXPECT_EQ(in[0]->opacity(), 0);
    EXPECT_EQ(out[2]->opacity(), 0);
    // The halves of neighbouring columns meet.
    EXPECT_DOUBLE_EQ(sceneRect(out[0]).right(), sceneRect(in[1]).left());
}

TEST(PipelineStepperViewTest, NamesAndDetailsTakeTheirColours) {
    struct Case {
        bool dimmed;
        QColor failedDetail;
        double glyphOpacity;
    };
    const Case cases[] = {{false, toQColor(color(Tone::Critical)), 1}, {true, toQColor(NotchPalette::tertiary), 0.4}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(
            kStepper,
            {{"shownStages", stages({{"Build", VeskState::Success, "2m"}, {"Test", VeskState::Failure, "3 failed"}})},
             {"dimmed", c.dimmed}}))
            << view.errors().toStdString();
        const QList<QQuickItem*> names = view.items(QStringLiteral("stageName"));
        const QList<QQuickItem*> details = view.items(QStringLiteral("stageDetail"));
        ASSERT_EQ(names.size(), 2);
        // QML keeps colours in eight bits a channel.
        EXPECT_TRUE(colorNear(colorOf(names[0]), toQColor(NotchPalette::secondary), 1));
        EXPECT_TRUE(colorNear(colorOf(names[1]), toQColor(NotchPalette::primary), 1));  // a failed stage is current
        EXPECT_TRUE(colorNear(colorOf(details[0]), toQColor(NotchPalette::tertiary), 1));
        EXPECT_TRUE(colorNear(colorOf(details[1]), c.failedDetail, 1));
        EXPECT_DOUBLE_EQ(view.items(QStringLiteral("acrossGlyph"))[1]->opacity(), c.glyphOpacity);
    }
}

TEST(PipelineStepperViewTest, ClickingAnywhereOnALinkedRowOpensItsWebLink) {
    struct Case {
        const char* url;
        bool opens;
        QString help;
    };
    const Case cases[] = {
        {"https://ci.example.com/runs/42", true, QStringLiteral("ci.example.com")},
        {"ftp://files.example.com/log", false, QStringLiteral("files.example.com")},
        {"mailto:team@example.com", false, QString()},
    };
    for (const Case& c : cases) {
        viewServices().links.opened.clear();
        ViewHarness view;
        ASSERT_TRUE(view.load(kStepper, {{"shownStages", stages({{"Build", VeskState::Success},
                                                                 {"Test", VeskState::Running, "shard 3 of 8", c.url},
                                                                 {"Lint"},
                                                                 {"Stage"},
                                                                 {"Ship"}})}}))
            << view.errors().toStdString();
        const QList<QQuickItem*> rows = view.items(QStringLiteral("downRow"));
        ASSERT_EQ(rows.size(), 5);
        const QRectF row = sceneRect(rows[1]);
        EXPECT_EQ(row.height(), 26);
        // Between the name and the detail: the spacer.
        view.click(QPointF(row.left() + 150, row.top() + 3));
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{};
        EXPECT_EQ(viewServices().links.opened, expected) << c.url;
        EXPECT_EQ(view.items(QStringLiteral("stageOpening"))[1]->property("help").toString(), c.help) << c.url;
        // A stage without a link is not a button.
        view.click(sceneRect(rows[2]).center());
        EXPECT_EQ(viewServices().links.opened, expected) << c.url;
    }
    viewServices().links.opened.clear();
}

TEST(PipelineStepperViewTest, DownRowsJoinIntoOneLineAndCountWhatIsHidden) {
    ViewHarness view;
    ASSERT_TRUE(view.load(
        kStepper,
        {{"shownStages", stages({{"Build", VeskState::Success}, {"Test", VeskState::Running}})}, {"hiddenCount", 3}}))
        << view.errors().toStdString();
    const QList<QQuickItem*> out = view.items(QStringLiteral("downLinkOut"));
    const QList<QQuickItem*> in = view.items(QStringLiteral("downLinkIn"));
    EXPECT_DOUBLE_EQ(sceneRect(out[0]).bottom(), sceneRect(in[1]).top());
    EXPECT_TRUE(colorNear(colorOf(out[0]), toQColor(NotchPalette::secondary), 1));
    QQuickItem* more = view.item(QStringLiteral("downHidden"));
    EXPECT_EQ(more->property("text").toString(), QStringLiteral("+3 more"));
    EXPECT_EQ(more->property("leftPadding").toDouble(), 22);
    EXPECT_EQ(view.item(QStringLiteral("stepper"))->property("summary").toString(),
              QStringLiteral("Build finished, Test running, and 3 more"));
}

TEST(PipelineStripViewTest, SmallGlyphsAreBareDiscsAndTheCountIsMicro) {
    struct Case {
        double glyph;
        bool symbols;
        int countPixels;
    };
    const Case cases[] = {{8, false, 10}, {10, true, 11}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(
            kStrip,
            {{"shownStages",
              stages({{"Build", VeskState::Success}, {"Test", VeskState::Failure}, {"Ship", VeskState::Attention}})},
             {"glyph", c.glyph},
             {"hiddenCount", 2}}))
            << view.errors().toStdString();
        QQuickItem* strip = view.item(QStringLiteral("strip"));
        EXPECT_EQ(strip->implicitHeight(), c.glyph);
        // Three glyphs, two links of 8 between them.
        EXPECT_NEAR(view.item(QStringLiteral("stripHidden"))->x(), 3 * c.glyph + 2 * 8, 0.01);
        QQuickItem* count = view.item(QStringLiteral("stripHidden"));
        EXPECT_EQ(count->property("text").toString(), QStringLiteral("+2"));
        EXPECT_EQ(count->property("font").value<QFont>().pixelSize(), c.countPixels);
        for (QQuickItem* face : view.items(QStringLiteral("stageGlyphFace"))) {
            bool symbolShown = false;
            for (QQuickItem* child : face->childItems()) {
                if (child->property("symbol").isValid()) symbolShown = symbolShown || child->isVisible();
            }
            EXPECT_EQ(symbolShown, c.symbols) << c.glyph;
        }
        const QList<QQuickItem*> links = view.items(QStringLiteral("stripLink"));
        ASSERT_EQ(links.size(), 3);
        EXPECT_FALSE(links[0]->isVisible());  // none before the first stage
        EXPECT_NEAR(links[1]->height(), std::max(c.glyph * 0.15, 1.0), 1e-9);
    }
}

TEST(PipelineStripViewTest, AnEmptyStripShowsOnlyItsHiddenCount) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kStrip, {{"shownStages", QVariantList()}, {"hiddenCount", 4}}))
        << view.errors().toStdString();
    EXPECT_TRUE(view.items(QStringLiteral("stripGlyph")).isEmpty());
    EXPECT_TRUE(view.item(QStringLiteral("stripHidden"))->isVisible());
}

TEST(StageGlyphViewTest, ANewStateGrowsInOrOnlyFadesUnderReducedMotion) {
    const QString document = QStringLiteral(R"(
Item {
    id: root
    property int shownState: VeskState.Running
    property bool reduceMotion: false
    width: 30; height: 30
    ViewEnvironment.reduceMotion: reduceMotion
    StageGlyph { objectName: "glyph"; veskState: root.shownState; size: 16 }
})");
    for (const bool reduceMotion : {false, true}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(document, {{"reduceMotion", reduceMotion}})) << view.errors().toStdString();
        view.root()->setProperty("shownState", int(VeskState::Success));
        QQuickItem* face = view.item(QStringLiteral("stageGlyphFace"));
        QQuickItem* leaving = view.item(QStringLiteral("stageGlyphLeaving"));
        EXPECT_EQ(leaving->property("veskState").toInt(), int(VeskState::Running));
        EXPECT_LT(face->opacity(), 0.5) << reduceMotion;
        EXPECT_EQ(face->scale() < 0.75, !reduceMotion);
        QTRY_VERIFY_WITH_TIMEOUT(face->opacity() == 1 && face->scale() == 1 && leaving->opacity() == 0, 10000);
    }
}

TEST(StageGlyphViewTest, DiscsAndRingsInTheirColours) {
    const QString document = QStringLiteral(R"(
Item {
    property int shownState
    width: 40; height: 40
    StageGlyph { x: 4; y: 4; veskState: parent.shownState; size: 32 }
})");
    struct Case {
        VeskState state;
        QPointF at;  // in the glyph
        QColor color;
    };
    const Case cases[] = {
        // Clear of the symbol, inside the disc.
        {VeskState::Success, {16, 3}, toQColor(color(Tone::Positive))},
        {VeskState::Stalled, {16, 3}, over(toQColor(faded(color(Tone::Warning), 0.7)), Qt::black)},
        // The ring hugs the square's edge; its middle is empty.
        {VeskState::Idle, {16, 1.5}, over(toQColor(NotchPalette::tertiary), Qt::black)},
        {VeskState::Idle, {16, 8}, Qt::black},
        {VeskState::Running, {16, 16}, over(toQColor(NotchPalette::primary), Qt::black)},
    };
    for (const Case& c : cases) {
        ViewHarness view(2);
        ASSERT_TRUE(view.load(document, {{"shownState", int(c.state)}})) << view.errors().toStdString();
        EXPECT_TRUE(colorNear(view.colorAtRoot(QPointF(4, 4) + c.at), c.color, 12)) << rawValue(c.state);
    }
}

}  // namespace pipeline_view_test
}  // namespace nimbril::testing
