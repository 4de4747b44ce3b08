#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/design/motion.h"
#include "app/design/motion_qml.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/notch/view_interactions.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/controls/tool_controls_qml.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace tool_controls_view_test {

const QColor kPrimary = over(toQColor(NotchPalette::primary), Qt::black);

QString textOf(ViewHarness& view, const char* name) {
    return view.item(QString::fromLatin1(name))->property("text").toString();
}

const QString kSegments = QStringLiteral(R"(
Item {
    id: root
    property var options: [{title: "One", value: "1"}, {title: "Two", value: "2"}, {title: "Three", value: "3"}]
    property string chosen: "2"
    width: 240; height: 30
    ToolSegments { objectName: "segments"; width: 240; options: root.options; selection: root.chosen; onSelected: v => root.chosen = v }
})");

TEST(ToolSegmentsView, TheChosenSegmentIsAWhiteCapsuleAndAClickChooses) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kSegments)) << view.errors().toStdString();
    const auto segments = view.items(QStringLiteral("segment"));
    ASSERT_EQ(segments.size(), 3);
    view.grab();
    const QRectF second(segments[1]->mapToScene({0, 0}), segments[1]->size());
    EXPECT_NEAR(second.width(), (240 - 4 - 4) / 3.0, 0.01);
    EXPECT_TRUE(colorNear(view.colorAt(second.center() + QPointF(second.width() / 2 - 8, 0)), kPrimary, 12));
    const QRectF first(segments[0]->mapToScene({0, 0}), segments[0]->size());
    EXPECT_FALSE(colorNear(view.colorAt(first.center() + QPointF(first.width() / 2 - 8, 0)), kPrimary, 60));
    view.click(first.center());
    EXPECT_EQ(view.root()->property("chosen").toString(), "1");
}

TEST(ToolSegmentsView, AnUnmatchedSelectionLightsNothingAndLongListsAreAMenu) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kSegments, {{"chosen", "none"}})) << view.errors().toStdString();
    view.grab();
    for (QQuickItem* fill : view.items(QStringLiteral("segmentFill"))) {
        EXPECT_EQ(fill->property("color").value<QColor>().alpha(), 0);
    }
    QVariantList eight;
    for (int i = 0; i < 8; ++i) eight.append(QVariantMap{{"title", QString::number(i)}, {"value", QString::number(i)}});
    ViewHarness menu;
    ASSERT_TRUE(menu.load(kSegments, {{"options", eight}, {"chosen", "none"}})) << menu.errors().toStdString();
    EXPECT_TRUE(menu.items(QStringLiteral("segment")).isEmpty());
    EXPECT_EQ(menu.item(QStringLiteral("menuTitle"))->property("text").toString(), "");
}

TEST(NotchSwitchView, OnIsAWhiteTrackWithABlackKnobAtTheEndAndTheLabelToggles) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property bool on: true
    width: 120; height: 20
    NotchSwitch { objectName: "toggle"; label: "Strip"; checked: root.on; onToggled: v => root.on = v }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    view.grab();
    const QRectF track = view.geometry(QStringLiteral("switchTrack"));
    EXPECT_EQ(track.size(), QSizeF(26, 15));
    EXPECT_TRUE(colorNear(view.colorAt(track.topLeft() + QPointF(5, 7.5)), kPrimary, 12));
    EXPECT_TRUE(colorNear(view.colorAt(track.topLeft() + QPointF(26 - 2 - 5.5, 7.5)), Qt::black, 12));
    view.click(view.geometry(QStringLiteral("switchLabel")).center());
    EXPECT_FALSE(view.root()->property("on").toBool());
}

const QString kSlider = QStringLiteral(R"(
Item {
    id: root
    property real v: 0.5
    property real lower: 0
    property real upper: 1
    property real step: 0.25
    property int writes: 0
    width: 114; height: 20
    NotchSlider { objectName: "slider"; width: 114; value: root.v; lower: root.lower; upper: root.upper; step: root.step
        onEdited: n => { root.v = n; root.writes += 1 } }
})");

TEST(NotchSliderView, ClicksSnapToTheStepAndTheKnobSitsAtTheEnds) {
    struct Case {
        double x;
        double value;
    };
    // The travel runs from x 7 to 107 (a 14-point knob).
    for (const Case c : {Case{7 + 37, 0.25}, Case{7 + 38, 0.5}, Case{0, 0}, Case{112, 1}}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kSlider, {{"v", 0.75}})) << view.errors().toStdString();
        view.click(view.origin() + QPointF(c.x, 10));
        EXPECT_DOUBLE_EQ(view.root()->property("v").toDouble(), c.value) << c.x;
    }
    ViewHarness view;
    ASSERT_TRUE(view.load(kSlider, {{"v", 1.0}})) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("sliderKnob")).right(), view.origin().x() + 114);
    EXPECT_EQ(view.geometry(QStringLiteral("sliderFill")).width(), 7 + 100);
    // A click within the same step writes nothing.
    view.click(view.origin() + QPointF(110, 10));
    EXPECT_EQ(view.root()->property("writes").toInt(), 0);
}

TEST(ToolStepperView, ButtonsStopAtTheRangeAndTheValueReadsWithItsUnit) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property real v: 1
    width: 200; height: 24
    ToolStepper { label: "Copies"; value: root.v; min: 1; max: 10; step: 1; unit: "%"; onEdited: n => root.v = n }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    // MouseArea's own `enabled` takes no clicks; the item stays enabled.
    EXPECT_FALSE(view.item(QStringLiteral("stepperMinus"))->property("enabled").toBool());
    view.click(view.geometry(QStringLiteral("stepperMinus")).center());
    EXPECT_EQ(view.root()->property("v").toDouble(), 1);
    view.click(view.geometry(QStringLiteral("stepperPlus")).center());
    EXPECT_EQ(view.root()->property("v").toDouble(), 2);
    view.grab();
    EXPECT_EQ(textOf(view, "stepperValue"), "2%");
    EXPECT_EQ(textOf(view, "stepperLabel"), "Copies");
}

// A press's new value cross-fades in over the number motion, or the reduced one; a static
// render, whose motion is zero, simply changes.
TEST(ToolStepperView, ANewValueCrossFadesOverTheNumberMotion) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property real v: 4
    property bool reduceMotion: false
    property bool staticRender: false
    width: 200; height: 24
    ViewEnvironment.reduceMotion: reduceMotion
    ViewEnvironment.isStaticRender: staticRender
    ToolStepper { objectName: "stepper"; value: root.v; min: 1; max: 10; step: 1; onEdited: n => root.v = n }
})");
    struct Case {
        const char* name;
        bool reduceMotion;
        bool staticRender;
        int duration;  // milliseconds; 0: no fade
    };
    const Case cases[] = {
        {"the spring", false, false, int(std::lround(durationSeconds(Motion::number) * 1000))},
        {"reduced", true, false, int(std::lround(durationSeconds(Motion::reduced) * 1000))},
        {"static", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewHarness view;
        ASSERT_TRUE(view.load(doc, {{"reduceMotion", c.reduceMotion}, {"staticRender", c.staticRender}}))
            << view.errors().toStdString();
        EXPECT_EQ(view.item(QStringLiteral("stepper"))->property("fade").value<MotionCurve>().duration, c.duration);
        view.click(view.geometry(QStringLiteral("stepperPlus")).center());
        ASSERT_EQ(view.root()->property("v").toDouble(), 5);
        QQuickItem* current = view.item(QStringLiteral("stepperValue"));
        QQuickItem* leaving = view.item(QStringLiteral("stepperValueLeaving"));
        EXPECT_EQ(current->property("text").toString(), QStringLiteral("5"));
        if (c.duration > 0) {
            EXPECT_EQ(leaving->property("text").toString(), QStringLiteral("4"));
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

TEST(ToolNumberInputView, WithoutBothBoundsItIsAReadOut) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property var lo
    property var hi
    property var st
    width: 200; height: 30
    ToolNumberInput { width: 200; value: 0.25; min: root.lo; max: root.hi; step: root.st }
})");
    struct Case {
        QVariant lo, hi, st;
        bool slides;
        QString text;
    };
    const Case cases[] = {
        {0.0, 1.0, QVariant(), true, "0"},
        {0.0, 1.0, 0.05, true, "0.25"},
        {0.0, QVariant(), QVariant(), false, "0"},
        {5.0, 1.0, QVariant(), false, "0"},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(doc, {{"lo", c.lo}, {"hi", c.hi}, {"st", c.st}})) << view.errors().toStdString();
        EXPECT_EQ(view.item(QStringLiteral("notchSlider"))->isVisible(), c.slides);
        EXPECT_EQ(textOf(view, "numberReadOut"), c.text);
    }
}

TEST(ToolTextInputView, CodeGrowsByRowsAndTypingStaysPlain) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property string t: "a\nb\nc"
    property bool code: true
    width: 400; height: 200
    ToolTextInput { objectName: "input"; width: 400; text: root.t; isCode: root.code; onEdited: s => root.t = s }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("input")).height(), 44 + 14);
    ViewHarness line;
    ASSERT_TRUE(line.load(doc, {{"t", ""}, {"code", false}})) << line.errors().toStdString();
    QQuickItem* entry = line.item(QStringLiteral("textInputLine"));
    entry->forceActiveFocus();
    for (const QChar ch : QStringLiteral("\"quoted\" -- dash")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&line.window(), &press);
    }
    EXPECT_EQ(line.root()->property("t").toString(), "\"quoted\" -- dash");
    const int hints = entry->property("inputMethodHints").toInt();
    EXPECT_TRUE(hints & Qt::ImhNoPredictiveText);
    EXPECT_TRUE(hints & Qt::ImhNoAutoUppercase);
}

void typeInto(ViewHarness& view, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&view.window(), &press);
    }
}

const QString kHeldInput = QStringLiteral(R"(
Item {
    id: root
    property string t
    property bool code: true
    width: 400; height: 200
    ToolTextInput { objectName: "input"; width: 400; text: root.t; isCode: root.code; onEdited: s => root.t = s }
})");

// What the field shows is what the tool holds, after every time the tool sets it: back to what
// was typed, too (the editor kept the text in between once, and the next key wrote that).
TEST(ToolTextInputView, ShowsWhatTheToolSetsEvenWhenItSetsBackWhatWasTyped) {
    for (const bool code : {true, false}) {
        SCOPED_TRACE(code ? "code" : "one line");
        ViewHarness view;
        ASSERT_TRUE(view.load(kHeldInput, {{"t", ""}, {"code", code}})) << view.errors().toStdString();
        QQuickItem* entry = view.item(code ? QStringLiteral("textInputEditor") : QStringLiteral("textInputLine"));
        ASSERT_NE(entry, nullptr);
        entry->forceActiveFocus();
        typeInto(view, QStringLiteral("abc"));
        EXPECT_EQ(view.root()->property("t").toString(), "abc");
        view.root()->setProperty("t", QStringLiteral("xyz"));
        EXPECT_EQ(entry->property("text").toString(), "xyz");
        view.root()->setProperty("t", QStringLiteral("abc"));
        EXPECT_EQ(entry->property("text").toString(), "abc");
        typeInto(view, QStringLiteral("!"));
        EXPECT_EQ(view.root()->property("t").toString(), "abc!");
    }
}

// A key changes only what it touches: the editor's plain text reads U+00A0 as a space and CRLF
// and U+2028 as line feeds, and the first key typed used to write all of that back. Also for the
// first part of a 100 KB text the editor shows, and for Shift+Return, which the editor holds as a
// line separator and the field as a line feed.
TEST(ToolTextInputView, AKeyAtTheEndChangesOnlyTheEnd) {
    QString lines;
    while (lines.size() < 100'000) lines += QStringLiteral("line\u00A0one\r\n");
    const int shown = 20'000;
    ASSERT_EQ(lines.mid(shown - 2, 2), "\r\n");
    struct Case {
        const char* name;
        QString held;
        QList<QPair<int, Qt::KeyboardModifiers>> keys;
        QString typed;
        QString edited;
    };
    const Case cases[] = {
        {"no-break space", QStringLiteral("a\u00A0b"), {}, QStringLiteral("!"), QStringLiteral("a\u00A0b!")},
        {"CRLF", QStringLiteral("one\r\ntwo"), {}, QStringLiteral("!"), QStringLiteral("one\r\ntwo!")},
        {"line separator", QStringLiteral("one\u2028two"), {}, QStringLiteral("!"), QStringLiteral("one\u2028two!")},
        {"lone CR", QStringLiteral("one\rtwo"), {}, QStringLiteral("!"), QStringLiteral("one\rtwo!")},
        {"100 KB", lines, {}, QStringLiteral("!"), lines.left(shown) + QStringLiteral("!") + lines.mid(shown)},
        {"Shift+Return",
         QStringLiteral("one\r\ntwo"),
         {{Qt::Key_Return, Qt::ShiftModifier}},
         QStringLiteral("!"),
         QStringLiteral("one\r\ntwo\n!")},
    };
    for (const Case& c : cases)
        for (const bool later : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (later ? ", set once shown" : ", set from the start"));
            ViewHarness view;
            ASSERT_TRUE(view.load(kHeldInput, {{"t", later ? QString() : c.held}})) << view.errors().toStdString();
            if (later) view.root()->setProperty("t", c.held);
            QQuickItem* editor = view.item(QStringLiteral("textInputEditor"));
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(view.root()->property("t").toString() == c.held) << "showing the text writes nothing";
            editor->forceActiveFocus();
            view.key(Qt::Key_End, Qt::ControlModifier);
            for (const auto& [key, modifiers] : c.keys) view.key(key, modifiers);
            typeInto(view, c.typed);
            EXPECT_TRUE(view.root()->property("t").toString() == c.edited)
                << view.root()->property("t").toString().left(40).toUtf8().toHex(' ').toStdString();
            view.key(Qt::Key_Backspace);
            for (std::size_t i = 0; i < std::size_t(c.keys.size()); ++i) view.key(Qt::Key_Backspace);
            EXPECT_TRUE(view.root()->property("t").toString() == c.held) << "and Backspace takes back only the key";
        }
}

const QString kChip = QStringLiteral(R"(
Item {
    id: root
    property string c
    width: 40; height: 40
    ColorChip { objectName: "chip"; colorText: root.c; size: 18 }
})");

TEST(ColorChipView, EmptyIsDashedTranslucentIsOverSquares) {
    ViewHarness empty;
    ASSERT_TRUE(empty.load(kChip, {{"c", ""}})) << empty.errors().toStdString();
    EXPECT_TRUE(empty.item(QStringLiteral("chipOutline"))->isVisible());
    EXPECT_FALSE(empty.item(QStringLiteral("chipFill"))->isVisible());

    ViewHarness translucent;
    ASSERT_TRUE(translucent.load(kChip, {{"c", "#FF000080"}})) << translucent.errors().toStdString();
    QQuickItem* board = translucent.item(QStringLiteral("chipCheckerboard"));
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->property("cell").toDouble(), 4.5);

    ViewHarness opaque;
    ASSERT_TRUE(opaque.load(kChip, {{"c", "#00FF00"}})) << opaque.errors().toStdString();
    EXPECT_FALSE(opaque.item(QStringLiteral("chipCheckerboard"))->isVisible());
    EXPECT_TRUE(colorNear(opaque.colorAtRoot({9, 9}), QColor(0, 255, 0), 3));
}

TEST(ToolPairsInputView, RemovingTheMiddleRowKeepsTheOthers) {
    const QString doc = QStringLiteral(R"(
Item {
    id: root
    property var rows: []
    width: 360; height: 200
    ToolPairsInput { width: 360; pairs: root.rows; onEdited: p => root.rows = p }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    for (int i = 0; i < 3; ++i) {
        view.click(view.geometry(QStringLiteral("pairsAdd")).center());
    }
    QVariantList rows = view.root()->property("rows").toList();
    ASSERT_EQ(rows.size(), 3);
    const QString first = rows[0].toMap()["id"].toString(), third = rows[2].toMap()["id"].toString();
    view.grab();
    view.click(QRectF(view.items(QStringLiteral("pairRemove"))[1]->mapToScene({0, 0}), QSizeF(18, 24)).center());
    rows = view.root()->property("rows").toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap()["id"].toString(), first);
    EXPECT_EQ(rows[1].toMap()["id"].toString(), third);
    EXPECT_EQ(rows[1].toMap()["name"].toString(), "");
}

const QString kWell = QStringLiteral(R"(
Item {
    id: root
    property var chosen: []
    property bool several: true
    width: 360; height: 60
    ToolFileWell { objectName: "well"; width: 360; types: ["public.image"]; multiple: root.several; files: root.chosen
        onEdited: f => root.chosen = f }
})");

TEST(ToolFileWellView, EmptyIsADashed40PointWellAndDropsFilterByType) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kWell)) << view.errors().toStdString();
    EXPECT_EQ(view.geometry(QStringLiteral("well")).height(), 40);
    EXPECT_EQ(view.item(QStringLiteral("wellOutline"))->property("dash").toDouble(), 3);
    EXPECT_EQ(textOf(view, "wellPrompt"), "Drop files, or");
    QQuickItem* well = view.item(QStringLiteral("well"));
    const QVariant dropped = QStringList{"file:///tmp/a.png", "file:///tmp/b.pdf"};
    QVariant taken;
    QMetaObject::invokeMethod(well, "take", Q_RETURN_ARG(QVariant, taken), Q_ARG(QVariant, dropped));
    EXPECT_TRUE(taken.toBool());
    EXPECT_EQ(view.root()->property("chosen").toStringList(), QStringList{"file:///tmp/a.png"});
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("well")).height(), 50);
    view.click(view.geometry(QStringLiteral("wellClear")).center());
    EXPECT_TRUE(view.root()->property("chosen").toStringList().isEmpty());
    const QVariant pdf = QStringList{"file:///tmp/a.pdf"};
    QVariant refused;
    QMetaObject::invokeMethod(well, "take", Q_RETURN_ARG(QVariant, refused), Q_ARG(QVariant, pdf));
    EXPECT_FALSE(refused.toBool());
    view.grab();
    EXPECT_EQ(textOf(view, "wellPrompt"), "\u201Ca.pdf\u201D isn\u2019t a file this takes");
    EXPECT_TRUE(colorNear(view.item(QStringLiteral("wellPrompt"))->property("color").value<QColor>(),
                          QColor::fromRgbF(1.0f, 0.73f, 0.2f), 1));
}

TEST(ToolFileWellView, TheStripShowsSixOrFiveAndTheRest) {
    for (const int count : {6, 7}) {
        QStringList files;
        for (int i = 0; i < count; ++i) files.append(QStringLiteral("file:///tmp/%1.png").arg(i));
        ViewHarness view;
        ASSERT_TRUE(view.load(kWell, {{"chosen", files}})) << view.errors().toStdString();
        view.grab();
        EXPECT_EQ(view.items(QStringLiteral("wellThumbnail")).size(), count == 6 ? 6 : 5);
        EXPECT_EQ(view.item(QStringLiteral("wellOverflow"))->isVisible(), count == 7);
        EXPECT_EQ(textOf(view, "wellCount"), QStringLiteral("%1 images").arg(count));
    }
}

// The pointer resting on a strip's thumbnail shows that file's name.
TEST(ToolFileWellView, AStripThumbnailsTooltipIsItsFilesName) {
    const QStringList files{"file:///tmp/first.png", "file:///tmp/second%20one.png"};
    ViewHarness view;
    ASSERT_TRUE(view.load(kWell, {{"chosen", files}})) << view.errors().toStdString();
    view.grab();
    const auto thumbnails = view.items(QStringLiteral("wellThumbnail"));
    ASSERT_EQ(thumbnails.size(), 2);
    const auto tipShowing = [&](const QString& text) { return view.shownTips().contains(text); };
    view.hover(QRectF(thumbnails[1]->mapToScene({0, 0}), thumbnails[1]->size()).center());
    ViewHarness::wait(1000);
    EXPECT_TRUE(tipShowing(QStringLiteral("second one.png")));
    EXPECT_FALSE(tipShowing(QStringLiteral("first.png")));
}

// A thumbnail's context menu through the pop-up menu the application binds: a lone file's has
// only "Show in Files"; a strip's moves, shows in Files and removes, each for its own file.
TEST(ToolFileWellView, AThumbnailsMenuShowsItsFileInFilesOrMovesAndRemovesIt) {
    struct Case {
        const char* name;
        QStringList files;
        int thumbnail;
        std::size_t chosen;
        std::vector<std::string> titles;
        std::vector<std::filesystem::path> revealed;
        QStringList after;
    };
    const QStringList three{"file:///tmp/a.png", "file:///tmp/b%20c.png", "file:///tmp/d.png"};
    const std::vector<std::string> strip{"Move Left", "Move Right", "", "Show in Files", "Remove"};
    const Case cases[] = {
        {"lone file", {"file:///tmp/a.png"}, 0, 0, {"Show in Files"}, {"/tmp/a.png"}, {"file:///tmp/a.png"}},
        {"strip, show", three, 1, 3, strip, {"/tmp/b c.png"}, three},
        {"strip, move right",
         three,
         1,
         1,
         strip,
         {},
         {"file:///tmp/a.png", "file:///tmp/d.png", "file:///tmp/b%20c.png"}},
        {"strip, remove", three, 0, 4, strip, {}, {"file:///tmp/b%20c.png", "file:///tmp/d.png"}},
        {"strip, the last cannot move right", three, 2, 1, strip, {}, three},
        {"strip, the first cannot move left", three, 0, 0, strip, {}, three},
    };
    const QString document = QStringLiteral(R"(
Item {
    id: root
    required property QtObject interactions
    property var chosen: []
    width: 360; height: 60
    ViewEnvironment.interactions: interactions
    ToolFileWell { objectName: "well"; width: 360; types: ["public.image"]; multiple: true; files: root.chosen
        onEdited: f => root.chosen = f }
})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPopUpMenu menu;
        menu.answer = MenuChoice{c.chosen};
        ViewInteractions interactions{{}, nullptr, menu};
        RecordingFileReveal reveal;
        ToolControlsQml::instance().bindFileReveal(&reveal);
        ViewHarness view;
        ASSERT_TRUE(
            view.load(document, {{"interactions", QVariant::fromValue<QObject*>(&interactions)}, {"chosen", c.files}}))
            << view.errors().toStdString();
        view.grab();
        const auto thumbnails = view.items(QStringLiteral("wellThumbnail"));
        ASSERT_GT(thumbnails.size(), c.thumbnail);
        QQuickItem* thumbnail = thumbnails[c.thumbnail];
        view.click(thumbnail->mapToScene({thumbnail->width() / 2, thumbnail->height() / 2}), Qt::RightButton);
        ViewHarness::wait(50);
        ASSERT_EQ(menu.shown.size(), 1u) << "a secondary click reaches the thumbnail";
        std::vector<std::string> titles;
        for (const PopUpMenuItem& item : menu.shown.front()) titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles);
        if (c.files.size() > 1) {
            // Nothing moves past the ends.
            EXPECT_EQ(menu.shown.front()[0].enabled, c.thumbnail != 0) << "Move Left";
            EXPECT_EQ(menu.shown.front()[1].enabled, c.thumbnail != c.files.size() - 1) << "Move Right";
            EXPECT_TRUE(menu.shown.front()[3].enabled && menu.shown.front()[4].enabled);
        }
        EXPECT_EQ(reveal.revealed, c.revealed);
        EXPECT_EQ(view.root()->property("chosen").toStringList(), c.after);
        ToolControlsQml::instance().bindFileReveal(nullptr);
    }
}

}  // namespace tool_controls_view_test
}  // namespace nimbril::testing
