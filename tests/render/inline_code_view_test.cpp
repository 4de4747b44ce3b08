#include <gtest/gtest.h>

#include <algorithm>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace inline_code_view_test {

const QString kInline = QStringLiteral(R"(
Item {
    id: root
    property string shownText
    property int maxLines: 3
    property real textWidth: 300
    width: textWidth; height: 90
    InlineCodeText {
        objectName: "inline"
        width: root.textWidth
        text: root.shownText
        font: Typography.heroQuestion
        fontSize: 17
        maxLines: root.maxLines
        color: "white"
    }
})");

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// The runs as drawn, in reading order, each with whether it is code.
struct DrawnRun {
    QRectF rect;
    bool code;
};
QList<DrawnRun> runs(ViewHarness& view) {
    QList<DrawnRun> found;
    for (QQuickItem* item : view.items(QStringLiteral("plainRun"))) found.append({sceneRect(item), false});
    for (QQuickItem* item : view.items(QStringLiteral("codeRun"))) found.append({sceneRect(item), true});
    std::sort(found.begin(), found.end(), [](const DrawnRun& a, const DrawnRun& b) {
        return qAbs(a.rect.center().y() - b.rect.center().y()) > 1 ? a.rect.top() < b.rect.top()
                                                                   : a.rect.left() < b.rect.left();
    });
    return found;
}

TEST(InlineCodeViewTest, RunsStandFourPointsApartAndCodeSitsOnAChip) {
    struct Case {
        QString text;
        QList<bool> code;  // per run in order
    };
    const Case cases[] = {
        {QStringLiteral("DrawnRun `git status` now"), {false, true, false}},
        {QStringLiteral("before `` after"), {false, false}},
        {QStringLiteral("open wo`rd and more"), {false, false, false, false, false}},
        {QStringLiteral("double  spaced   words"), {false, false, false}},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kInline, {{"shownText", c.text}})) << view.errors().toStdString();
        const QList<DrawnRun> shown = runs(view);
        ASSERT_EQ(shown.size(), c.code.size()) << c.text.toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].code, c.code[i]) << c.text.toStdString() << " run " << i;
            if (i > 0) {
                EXPECT_NEAR(shown[i].rect.left() - shown[i - 1].rect.right(), 4, 0.01) << c.text.toStdString();
            }
        }
    }
}

TEST(InlineCodeViewTest, ACodeSpanKeepsItsSpaceAndIsCentredOnTheLine) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kInline, {{"shownText", QStringLiteral("DrawnRun `git status` now")}}))
        << view.errors().toStdString();
    const QList<DrawnRun> shown = runs(view);
    ASSERT_EQ(shown.size(), 3);
    QQuickItem* code = view.items(QStringLiteral("codeRun")).first();
    EXPECT_EQ(code->childItems().last()->property("text").toString(), QStringLiteral("git status"));
    // The 11-point chip is centred on the 17-point line.
    EXPECT_NEAR(shown[1].rect.center().y(), shown[0].rect.center().y(), 0.01);
    EXPECT_LT(shown[1].rect.height(), shown[0].rect.height());
    // The chip is the faint fill: just inside its left padding, away from the glyphs.
    const QPointF inside(shown[1].rect.left() + 1, shown[1].rect.center().y());
    EXPECT_TRUE(colorNear(view.colorAt(inside), over(toQColor(NotchPalette::fill), Qt::black), 4));
    const QPointF gap(shown[1].rect.left() - 2, shown[1].rect.center().y());
    EXPECT_TRUE(colorNear(view.colorAt(gap), Qt::black, 2));
}

TEST(InlineCodeViewTest, LinesPastTheLimitAreCutOffByTheFrame) {
    struct Case {
        int maxLines;
        double height;
    };
    // 3 lines of 17: 2 × 4 + 17 × 1.2 × 3.
    const Case cases[] = {{3, 69.2}, {1, 20.4}};
    const QString longText = QStringLiteral(
        "Should I run `npm install --save-dev typescript` in the workspace root before the next "
        "build starts, or wait until the lock file is merged from the other branch first?");
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kInline, {{"shownText", longText}, {"maxLines", c.maxLines}, {"textWidth", 220}}))
            << view.errors().toStdString();
        QQuickItem* text = view.item(QStringLiteral("inline"));
        EXPECT_NEAR(text->height(), c.height, 0.01) << c.maxLines;
        EXPECT_TRUE(text->clip());
        EXPECT_GT(view.item(QStringLiteral("inlineFlow"))->implicitHeight(), c.height) << c.maxLines;
    }
}

TEST(InlineCodeViewTest, ACodeSpanWiderThanTheLineStandsAlone) {
    ViewHarness view;
    ASSERT_TRUE(view.load(
        kInline,
        {{"shownText", QStringLiteral("run `a very long command line that will not fit` ok")}, {"textWidth", 120}}))
        << view.errors().toStdString();
    const QList<DrawnRun> shown = runs(view);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_GT(shown[1].rect.width(), 120);
    EXPECT_EQ(shown[1].rect.left(), shown[0].rect.left());
    EXPECT_GT(shown[1].rect.top(), shown[0].rect.bottom());
    EXPECT_GT(shown[2].rect.top(), shown[1].rect.bottom());
}

}  // namespace inline_code_view_test
}  // namespace nimbril::testing
