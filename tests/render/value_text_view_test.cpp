#include <QTest>

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>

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

TEST_F(ValueTextViewTest, ANewNumberRollsWithTheDirectionOfTheChangeAndTextCrossFades) {
    struct Case {
        const char* name;
        TypedValue from;
        TypedValue to;
        bool reduceMotion;
        bool staticRender;
        bool changes;  // a transition plays
        int rolls;     // 1: the new text comes up from below, -1: down from above, 0: it only fades
    };
    const Case cases[] = {
        {"a number that grows", TypedValue::number(41), TypedValue::number(42), false, false, true, 1},
        {"a number that falls", TypedValue::number(42), TypedValue::number(41), false, false, true, -1},
        {"a text", TypedValue::text("Idle"), TypedValue::text("Busy"), false, false, true, 0},
        {"from a text to a number", TypedValue::text("Idle"), TypedValue::number(3), false, false, true, 0},
        {"under reduced motion", TypedValue::number(41), TypedValue::number(42), true, false, true, 0},
        {"in a static render", TypedValue::number(41), TypedValue::number(42), false, true, false, 0},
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
        if (c.changes) {
            EXPECT_EQ(leaving->property("text").toString(), before);
            EXPECT_GT(leaving->opacity(), 0.5);
            EXPECT_LT(current->opacity(), 0.5);
            if (c.rolls == 0) {
                EXPECT_EQ(current->y(), 0) << "a cross-fade moves nothing";
            } else {
                EXPECT_GT(current->y() * c.rolls, 0) << "the new text starts on the side it rolls in from";
                QTRY_VERIFY_WITH_TIMEOUT(leaving->y() * c.rolls < 0, 10000);
            }
            QTRY_COMPARE_WITH_TIMEOUT(current->opacity(), 1.0, 10000);
            EXPECT_EQ(leaving->opacity(), 0);
            EXPECT_EQ(current->y(), 0) << "it settles where a still render draws it";
        } else {
            EXPECT_EQ(leaving->opacity(), 0);
            EXPECT_EQ(current->opacity(), 1);
            EXPECT_EQ(current->y(), 0);
        }
    }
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
