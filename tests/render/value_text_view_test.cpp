#include <QTest>

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/design/motion.h"
#include "app/design/motion_qml.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/card_values_qml.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace value_text_view_test {

const QString kNarrowSpace = QStringLiteral("\u202F");

const QString kValue = QStringLiteral(R"(
Item {
    id: root
    property typedValue shown
    property bool reduceMotion: false
    property bool staticRender: false
    width: 160; height: 30
    ViewEnvironment.reduceMotion: reduceMotion
    ViewEnvironment.isStaticRender: staticRender
    ValueText {
        objectName: "value"
        value: root.shown
        density: ValueTexts.Compact
        font: Typography.rowValue
    }
})");

QVariant typed(TypedValue value) { return QVariant::fromValue(TypedValueQml(std::move(value))); }

// The platform's texts depend on the locale and zone; both are pinned.
class ValueTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
        viewServices().clock.set(1781000000);  // 10:13:20
    }

    static QString shownText(ViewHarness& view) {
        return view.item(QStringLiteral("valueText"))->property("text").toString();
    }
    // The runs of the text shown now (not of the one fading out).
    static QQuickItem* run(ViewHarness& view, const char* name) {
        return view.item(QStringLiteral("valueText"))->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
};

TEST_F(ValueTextViewTest, ShowsTheFormattedLineAndADashForNumbersItCannotWrite) {
    struct Case {
        TypedValue value;
        QString text;
    };
    const Case cases[] = {
        {TypedValue::currency(12345, "USD"), QStringLiteral("$12.3K")},
        {TypedValue::duration(90000), QStringLiteral("1d")},
        {TypedValue::number(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("\u2014")},
        {TypedValue::text("v2 <b>ready</b>"), QStringLiteral("v2 <b>ready</b>")},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kValue, {{"shown", typed(c.value)}})) << view.errors().toStdString();
        EXPECT_EQ(shownText(view), c.text);
        // Producer text is never read as markup.
        EXPECT_EQ(view.item(QStringLiteral("valueText"))->property("textFormat").toInt(), int(Qt::PlainText))
            << c.text.toStdString();
    }
}

TEST_F(ValueTextViewTest, AClockTicksAtEachMinuteAndDrawsItsDayPeriodSmaller) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kValue, {{"shown", typed(TypedValue::clock(std::string("Asia/Tokyo")))}}))
        << view.errors().toStdString();
    QQuickItem* time = run(view, "valueTextRun");
    QQuickItem* mark = run(view, "valueTextMark");
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("7:13") + kNarrowSpace);
    EXPECT_EQ(mark->property("text").toString(), QStringLiteral("PM"));
    EXPECT_LT(mark->property("font").value<QFont>().pixelSize(), time->property("font").value<QFont>().pixelSize());
    EXPECT_DOUBLE_EQ(mark->x(), time->implicitWidth());
    EXPECT_TRUE(mark->isVisible());

    // 10:13:20 → the next minute starts 40 seconds later, not 60.
    viewServices().scheduler.advance(39);
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("7:13") + kNarrowSpace);
    viewServices().scheduler.advance(1);
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("7:14") + kNarrowSpace);
    viewServices().scheduler.advance(60);
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("7:15") + kNarrowSpace);
}

TEST_F(ValueTextViewTest, ATwentyFourHourClockIsOneRun) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    ViewHarness view;
    ASSERT_TRUE(view.load(kValue, {{"shown", typed(TypedValue::clock(std::string("UTC")))}}))
        << view.errors().toStdString();
    EXPECT_EQ(run(view, "valueTextRun")->property("text").toString(), QStringLiteral("10:13"));
    EXPECT_FALSE(run(view, "valueTextMark")->isVisible());
}

TEST_F(ValueTextViewTest, AStaticRenderReadsTheClockOnceAndStartsNothing) {
    const std::size_t waiting = viewServices().scheduler.pendingCount();
    ViewHarness view;
    ASSERT_TRUE(view.load(kValue, {{"shown", typed(TypedValue::clock(std::string("UTC")))}, {"staticRender", true}}))
        << view.errors().toStdString();
    EXPECT_EQ(run(view, "valueTextRun")->property("text").toString(), QStringLiteral("10:13") + kNarrowSpace);
    EXPECT_EQ(viewServices().scheduler.pendingCount(), waiting);
}

// The columns of the roll playing now, as "=" for a still one, "^" rolling up, "v" rolling down
// and "~" fading, left to right.
QString rollingColumns(ViewHarness& view) {
    QString out;
    for (QQuickItem* column : view.items(QStringLiteral("digitRollColumn"))) {
        const int motion = column->property("motion").toInt();
        out += motion == 0 ? u'=' : motion == 1 ? u'^' : motion == -1 ? u'v' : u'~';
    }
    return out;
}

QQuickItem* childNamed(QQuickItem* item, const char* name) {
    return item->findChild<QQuickItem*>(QString::fromLatin1(name));
}

TEST_F(ValueTextViewTest, ANewNumberRollsOnlyTheDigitsThatChangedInTheDirectionOfTheChange) {
    struct Case {
        const char* name;
        TypedValue from;
        TypedValue to;
        QString columns;
    };
    const Case cases[] = {
        {"the last digit grows", TypedValue::number(1241), TypedValue::number(1242), QStringLiteral("====^")},
        {"the last digit falls", TypedValue::number(1242), TypedValue::number(1241), QStringLiteral("====v")},
        {"a carry and a new digit", TypedValue::number(99), TypedValue::number(100), QStringLiteral("^^^")},
        // 12% → 7.0%: under ten percent a fraction digit comes, with its decimal mark fading in.
        {"a fall below ten", TypedValue::percent(0.12), TypedValue::percent(0.07), QStringLiteral("vv~v=")},
        {"a duration's seconds", TypedValue::duration(42), TypedValue::duration(43), QStringLiteral("=^=")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewHarness view;
        ASSERT_TRUE(view.load(kValue, {{"shown", typed(c.from)}})) << view.errors().toStdString();
        EXPECT_EQ(view.item(QStringLiteral("valueTextRoll")), nullptr) << "no roll is made before a change";
        view.root()->setProperty("shown", typed(c.to));
        QQuickItem* roll = view.item(QStringLiteral("valueTextRoll"));
        ASSERT_NE(roll, nullptr);
        ASSERT_TRUE(roll->property("running").toBool());
        EXPECT_TRUE(roll->isVisible());
        EXPECT_EQ(rollingColumns(view), c.columns);
        EXPECT_EQ(run(view, "valueTextRun")->opacity(), 0) << "the roll draws the line in its place";
        for (QQuickItem* column : view.items(QStringLiteral("digitRollColumn"))) {
            const int motion = column->property("motion").toInt();
            QQuickItem* arriving = childNamed(column, "digitRollArriving");
            QQuickItem* leaving = childNamed(column, "digitRollLeaving");
            if (motion == 0) {
                EXPECT_EQ(arriving->y(), 0) << "a digit that stays holds still";
                EXPECT_EQ(arriving->opacity(), 1);
                EXPECT_FALSE(leaving->isVisible());
            } else {
                if (motion == 1 || motion == -1)
                    EXPECT_GT(arriving->y() * motion, 0) << "the new digit comes in from the side it rolls from";
                else
                    EXPECT_EQ(arriving->y(), 0) << "a mark that comes only fades in";
                EXPECT_LT(arriving->opacity(), 0.5);
                EXPECT_TRUE(leaving->isVisible());
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!roll->property("running").toBool(), 10000);
        EXPECT_FALSE(roll->isVisible());
        EXPECT_EQ(run(view, "valueTextRun")->opacity(), 1) << "it settles on the line a still render draws";
        EXPECT_EQ(shownText(view), view.item(QStringLiteral("value"))->property("text").toString());
    }
}

TEST_F(ValueTextViewTest, ATextAChangeFromOneAndReducedMotionCrossFadeAndAStaticRenderJustChanges) {
    struct Case {
        const char* name;
        TypedValue from;
        TypedValue to;
        bool reduceMotion;
        bool staticRender;
        bool fades;
    };
    const Case cases[] = {
        {"a text", TypedValue::text("Idle"), TypedValue::text("Busy"), false, false, true},
        {"from a text to a number", TypedValue::text("Idle"), TypedValue::number(3), false, false, true},
        {"from a number to a text", TypedValue::number(3), TypedValue::text("Idle"), false, false, true},
        {"under reduced motion", TypedValue::number(41), TypedValue::number(42), true, false, true},
        {"in a static render", TypedValue::number(41), TypedValue::number(42), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewHarness view;
        ASSERT_TRUE(view.load(
            kValue, {{"shown", typed(c.from)}, {"reduceMotion", c.reduceMotion}, {"staticRender", c.staticRender}}))
            << view.errors().toStdString();
        const QString before = shownText(view);
        view.root()->setProperty("shown", typed(c.to));
        QQuickItem* current = view.item(QStringLiteral("valueText"));
        QQuickItem* leaving = view.item(QStringLiteral("valueTextLeaving"));
        ASSERT_NE(current->property("text").toString(), before);
        QQuickItem* roll = view.item(QStringLiteral("valueTextRoll"));
        EXPECT_TRUE(roll == nullptr || !roll->property("running").toBool()) << "no digit rolls";
        EXPECT_EQ(current->y(), 0);
        EXPECT_EQ(leaving->y(), 0);
        if (c.fades) {
            EXPECT_EQ(leaving->property("text").toString(), before);
            EXPECT_GT(leaving->opacity(), 0.5);
            EXPECT_LT(current->opacity(), 0.5);
            QTRY_COMPARE_WITH_TIMEOUT(current->opacity(), 1.0, 10000);
            EXPECT_EQ(leaving->opacity(), 0);
        } else {
            EXPECT_EQ(leaving->opacity(), 0);
            EXPECT_EQ(current->opacity(), 1);
        }
    }
}

// The pixels of `image` within columns [left, right) of the window.
QImage band(const QImage& image, double left, double right) {
    return image.copy(QRect(int(std::floor(left)), 0, int(std::ceil(right) - std::floor(left)), image.height()));
}

TEST_F(ValueTextViewTest, InTheFramesOfARollTheDigitsThatStayDoNotMove) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kValue, {{"shown", typed(TypedValue::number(1241))}})) << view.errors().toStdString();
    const QImage settledBefore = view.grab();
    view.root()->setProperty("shown", typed(TypedValue::number(1242)));
    QQuickItem* roll = view.item(QStringLiteral("valueTextRoll"));
    ASSERT_NE(roll, nullptr);
    auto* motion = roll->findChild<QObject*>(QStringLiteral("digitRollMotion"));
    ASSERT_TRUE(motion);
    motion->setProperty("paused", true);
    roll->setProperty("progress", 0.25);
    view.grab();  // lays the columns out
    const QList<QQuickItem*> columns = view.items(QStringLiteral("digitRollColumn"));
    ASSERT_EQ(columns.size(), 5);
    ASSERT_GT(columns[4]->x(), columns[3]->x());
    const double stillEnd = columns[4]->mapToScene(QPointF(0, 0)).x();
    const double end = columns[4]->mapToScene(QPointF(columns[4]->width(), 0)).x();
    std::vector<QImage> frames;
    for (const double progress : {0.25, 0.5, 0.75}) {
        roll->setProperty("progress", progress);
        frames.push_back(view.grab());
    }
    for (const QImage& frame : frames) {
        EXPECT_EQ(band(frame, 0, stillEnd), band(settledBefore, 0, stillEnd)) << "1,24 stands where it stood";
    }
    EXPECT_NE(band(frames[0], stillEnd, end), band(frames[1], stillEnd, end)) << "the last digit moves";
    EXPECT_NE(band(frames[1], stillEnd, end), band(frames[2], stillEnd, end));
    motion->setProperty("paused", false);
    QTRY_VERIFY_WITH_TIMEOUT(!roll->property("running").toBool(), 10000);
    EXPECT_EQ(band(view.grab(), 0, stillEnd), band(settledBefore, 0, stillEnd));
}

TEST_F(ValueTextViewTest, TheFadeTakesTheNumberMotionOrTheReducedOne) {
    const int reduced = qRound(durationSeconds(Motion::reduced) * 1000);
    const int number = qRound(durationSeconds(Motion::number) * 1000);
    ASSERT_NE(reduced, number);
    for (const bool reduceMotion : {false, true}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kValue, {{"shown", typed(TypedValue::number(1))}, {"reduceMotion", reduceMotion}}))
            << view.errors().toStdString();
        QQuickItem* value = view.item(QStringLiteral("value"));
        const auto fade = value->property("fade").value<MotionCurve>();
        EXPECT_EQ(fade.duration, reduceMotion ? reduced : number) << reduceMotion;
    }
}

const QString kTrend = QStringLiteral(R"(
TrendArrow { size: 20 }
)");

TEST(TrendArrowViewTest, ColoursByWhetherTheDirectionIsGoodNews) {
    struct Case {
        int trend;
        bool upIsGood;
        QString symbol;
        Rgba color;
    };
    const Case cases[] = {
        {int(Trend::Up), true, QStringLiteral("arrow.up.right"), color(Tone::Positive)},
        {int(Trend::Down), true, QStringLiteral("arrow.down.right"), color(Tone::Critical)},
        {int(Trend::Down), false, QStringLiteral("arrow.down.right"), color(Tone::Positive)},
        {int(Trend::Flat), false, QStringLiteral("arrow.right"), NotchPalette::primary},
        {int(Trend::Flat), true, QStringLiteral("arrow.right"), NotchPalette::primary},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kTrend, {{"trend", c.trend}, {"upIsGood", c.upIsGood}})) << view.errors().toStdString();
        EXPECT_EQ(view.root()->property("symbol").toString(), c.symbol);
        EXPECT_EQ(view.root()->property("color").value<QColor>(), toQColor(c.color)) << c.symbol.toStdString();
    }
}

}  // namespace value_text_view_test
}  // namespace nimbril::testing
