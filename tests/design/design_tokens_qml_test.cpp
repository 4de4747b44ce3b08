#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/design/fonts.h"
#include "app/design/motion_qml.h"
#include "app/design/typography.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace design_tokens_qml_test {

TEST(TypographyTest, EveryTokenResolvesToTheLoadedFaceAtItsPixelSize) {
    for (const FontToken& token : Typography::all) {
        const QFont font = Fonts::font(token);
        const QFontInfo resolved(font);
        const char* family = token.design == FontDesign::Monospaced ? Fonts::kCodeFamily : Fonts::kTextFamily;
        EXPECT_EQ(resolved.family(), QString::fromLatin1(family)) << token.name;
        EXPECT_EQ(resolved.pixelSize(), token.size) << token.name;
    }
}

TEST(TypographyTest, ValueFontsHaveTabularDigits) {
    for (const FontToken& token : Typography::all) {
        if (!token.monospacedDigits) continue;
        const QFontMetricsF metrics(Fonts::font(token));
        const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
        for (char digit = '1'; digit <= '9'; ++digit) {
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), zero) << token.name << " " << digit;
        }
    }
}

TEST(TypographyTest, WeightsStayApartWhereTheTokensDiffer) {
    const QFontInfo light(Fonts::font(Typography::heroValue));
    const QFontInfo regular(Fonts::font(Typography::body));
    const QFontInfo medium(Fonts::font(Typography::title));
    const QFontInfo semibold(Fonts::font(Typography::button));
    EXPECT_LT(light.weight(), regular.weight());
    EXPECT_LT(regular.weight(), medium.weight());
    EXPECT_LT(medium.weight(), semibold.weight());
}

TEST(TypographyTest, QmlReadsTheSameFonts) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral("Text { text: \"42\"; font: Typography.heroValue }")))
        << view.errors().toStdString();
    const QFont font = view.root()->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 40);
    EXPECT_EQ(font.family(), QString::fromLatin1(Fonts::kTextFamily));
}

// A card posted with emoji reads as written: the text faces lack them, and the views fall back to
// the colour emoji face rather than drawing boxes.
TEST(TypographyTest, EmojiInATextDrawInColour) {
    EXPECT_TRUE(Fonts::font(Typography::body).families().contains(QString::fromLatin1(Fonts::kEmojiFamily)));
    ViewHarness view(1, Qt::black);
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Text {
    text: "Launch \u{1F680}"
    font: Typography.title
    color: "white"
})"))) << view.errors().toStdString();
    const QImage drawn = view.grab();
    int coloured = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) coloured += drawn.pixelColor(x, y).hsvSaturation() > 100 ? 1 : 0;
    EXPECT_GT(coloured, 10) << "the rocket is drawn in its colours, not as a white box";
}

// How many pixels of a text drawn in pure red on black are of another colour: none where the text
// face draws it, many where the emoji face draws it in its own colours (its check marks too, which
// are grey).
int pixelsOfTheirOwnColour(const QImage& drawn) {
    int own = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            own += std::max(pixel.green(), pixel.blue()) > 48 ? 1 : 0;
        }
    return own;
}

QImage drawnInRed(const QString& text, const char* font) {
    ViewHarness view(1, Qt::black);
    const QString document = QStringLiteral(R"(
Text {
    text: "%1"
    font: Typography.%2
    color: "#ff0000"
    textFormat: Text.PlainText
})")
                                 .arg(text, QString::fromLatin1(font));
    EXPECT_TRUE(view.load(document)) << view.errors().toStdString();
    return view.grab();
}

// Symbols whose default presentation is text (arrows, the warning sign, the play and check marks,
// suits, the sun) draw as text in the text's colour, from the text symbol face; emoji, those the
// text symbol face's source also draws in black and white among them, draw in colour.
TEST(TypographyTest, TextSymbolsDrawAsTextAndEmojiInColour) {
    EXPECT_EQ(Fonts::font(Typography::body).families(),
              (QStringList{QString::fromLatin1(Fonts::kTextFamily), QString::fromLatin1(Fonts::kTextSymbolFamily),
                           QString::fromLatin1(Fonts::kEmojiFamily)}));
    EXPECT_EQ(QFontDatabase::styles(QString::fromLatin1(Fonts::kTextSymbolFamily)).size(), 2) << "book and bold";
    struct Case {
        const char* text;
        const char* font;
        bool inColour;
    };
    const Case cases[] = {
        {"\U0001F680", "body", true},    {"\u2705", "body", true},     {"\u2615", "body", true},
        {"\u26A1", "body", true},        {"\U0001F600", "body", true}, {"\u21A9", "body", false},
        {"\u26A0", "body", false},       {"\u25B6", "body", false},    {"\u2714", "body", false},
        {"\u2600", "body", false},       {"\u2665", "body", false},    {"\u2197", "body", false},
        {"\u2192", "body", false},       {"\u26A0", "button", false},  {"\U0001F680", "button", true},
        {"Ctrl+\u21A9", "micro", false}, {"\u2714", "mono", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.font);
        const QImage drawn = drawnInRed(QString::fromUtf8(c.text), c.font);
        if (c.inColour) {
            EXPECT_GT(pixelsOfTheirOwnColour(drawn), 10) << "drawn in colour";
        } else {
            EXPECT_EQ(pixelsOfTheirOwnColour(drawn), 0) << "drawn as text";
            int inked = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixelColor(x, y).red() > 128 ? 1 : 0;
            EXPECT_GT(inked, 5) << "and drawn at all";
        }
    }
    // Qt takes each character from the first face that has it, whatever follows it, so a text
    // symbol asked for in colour (with U+FE0F) draws as the symbol does; the selector draws nothing.
    EXPECT_EQ(drawnInRed(QString::fromUtf8("\u26A0\uFE0F"), "body"), drawnInRed(QString::fromUtf8("\u26A0"), "body"));
}

TEST(MotionQmlTest, SpringsFollowTheOscillatorUntilTheySettle) {
    const MotionQml* normal = MotionQml::scheme(false, false);
    struct Case {
        MotionToken token;
        MotionCurve curve;
    };
    const Case cases[] = {
        {Motion::row, normal->row()}, {Motion::press, normal->press()}, {Motion::expand, normal->expand()}};
    for (const Case& c : cases) {
        const double seconds = springSettlingTime(c.token.response, c.token.damping);
        EXPECT_EQ(c.curve.duration, std::lround(seconds * 1000)) << c.token.name;
        for (double progress : {0.1, 0.25, 0.5, 0.8}) {
            EXPECT_NEAR(c.curve.easing.valueForProgress(progress),
                        springPosition(progress * seconds, c.token.response, c.token.damping), 1e-9)
                << c.token.name << " at " << progress;
        }
        EXPECT_EQ(c.curve.easing.valueForProgress(1), 1) << c.token.name;
    }
    // Curves off the tokens get their own springs.
    EXPECT_NE(normal->spring(0.13, 0.7).easing.valueForProgress(0.3),
              normal->spring(0.35, 0.5).easing.valueForProgress(0.3));
}

TEST(MotionQmlTest, EasedCurvesAndTheReducedAndStaticSchemes) {
    const MotionQml* normal = MotionQml::scheme(false, false);
    const MotionQml* reduced = MotionQml::scheme(true, false);
    const MotionQml* still = MotionQml::scheme(true, true);
    EXPECT_EQ(normal->hover().duration, 120);
    EXPECT_EQ(normal->stateChange().duration, 250);
    EXPECT_NEAR(normal->hover().easing.valueForProgress(0.5), 0.7, 0.1) << "ease out runs ahead";
    EXPECT_NEAR(normal->stateChange().easing.valueForProgress(0.5), 0.5, 1e-3);
    for (const MotionCurve& curve :
         {reduced->expand(), reduced->hover(), reduced->spring(0.35, 0.5), reduced->reduced()}) {
        EXPECT_EQ(curve.duration, 200);
        EXPECT_NEAR(curve.easing.valueForProgress(0.5), 0.5, 1e-3);
    }
    for (const MotionCurve& curve : {still->expand(), still->reduced(), still->easeOut(1.0), still->spring(0.1, 1)}) {
        EXPECT_EQ(curve.duration, 0);
    }
}

TEST(MotionQmlTest, ReadingSpringsAgainWorksNothingOut) {
    ViewHarness view;
    // Every spring read once, then the same springs read by many bindings, from the singleton
    // and from each scheme a place can take.
    const QString document = QStringLiteral(R"(
        Item {
            property int first: Motion.row.duration + Motion.number.duration + Motion.expand.duration
                                + Motion.collapse.duration + Motion.peek.duration + Motion.press.duration
                                + Motion.resize.duration + Motion.spring(0.13, 0.7).duration
            property int reads: 0
            Repeater {
                model: 200
                Item {
                    ViewEnvironment.isStaticRender: index % 3 === 0
                    ViewEnvironment.reduceMotion: index % 3 === 1
                    property int total: Motion.row.duration + Motion.number.duration
                                        + ViewEnvironment.motion.row.duration + ViewEnvironment.motion.resize.duration
                                        + Motion.spring(0.13, 0.7).duration + ViewEnvironment.motion.spring(0.13, 0.7).duration
                    Component.onCompleted: parent.reads += 1
                }
            }
        })");
    const std::size_t before = springSettlingWalks();
    ASSERT_TRUE(view.load(document)) << view.errors().toStdString();
    ASSERT_EQ(view.root()->property("reads").toInt(), 200);
    EXPECT_GT(view.root()->property("first").toInt(), 0);
    // At most the eight springs above, if this process had not read them yet.
    const std::size_t firstReads = springSettlingWalks() - before;
    EXPECT_LE(firstReads, 8u);

    const std::size_t settled = springSettlingWalks();
    ViewHarness again;
    ASSERT_TRUE(again.load(document)) << again.errors().toStdString();
    EXPECT_EQ(springSettlingWalks(), settled);
}

}  // namespace design_tokens_qml_test
}  // namespace nimbril::testing
