#include "app/notch/notch_sizing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbril {
namespace notch_sizing_test {

using Kind = Presentation::Kind;

NotchGeometry housing(double width, double height = 32, Rect frame = {0, 0, 3024, 1964}) {
    return {frame, {width, height}, true};
}
NotchGeometry linuxScreen(double top = 24, Rect frame = {0, 0, 1920, 1080}) { return {frame, {0, top}, false}; }

NotchSizing sizing(NotchGeometry geometry, EarWidths content = {}) {
    NotchSizing result;
    result.geometry = geometry;
    result.ears = content.drawn(geometry.hasPhysicalNotch);
    return result;
}

TEST(NotchSizing, SizeOfEachPresentation) {
    NotchSizing tall = sizing(linuxScreen());
    tall.editorContentHeight = 1000;
    NotchSizing shortEditor = sizing(linuxScreen());
    shortEditor.editorContentHeight = 100;
    NotchSizing unmeasuredEditor = sizing(linuxScreen());
    unmeasuredEditor.editorContentHeight = std::nan("");
    NotchSizing onboarding = sizing(linuxScreen());
    onboarding.firstRunSize = Size{500, 316};
    NotchSizing wideEditor = sizing(housing(300, 38));
    wideEditor.editorContentHeight = 300;

    struct Case {
        const char* name;
        NotchSizing sizing;
        Presentation presentation;
        Size size;
    };
    const Case cases[] = {
        {"hidden on a Linux screen", sizing(linuxScreen()), Presentation::of(Kind::hidden), {64, 24}},
        {"hidden beside a housing", sizing(housing(185)), Presentation::of(Kind::hidden), {197, 32}},
        // Ear content 82 and 62 draw as 100 and 80 on a Linux screen, 78 and 128 as 100 and 150 beside a housing.
        {"compact on a Linux screen", sizing(linuxScreen(), {82, 62}), Presentation::of(Kind::compact), {192, 24}},
        {"compact beside a housing",
         sizing(housing(185), {78, 128}),
         Presentation::of(Kind::compact),
         {185 + 100 + 150 + 12, 32}},
        {"tucked keeps the compact width with no height",
         sizing(linuxScreen(), {82, 62}),
         Presentation::of(Kind::tucked),
         {192, 0}},
        {"tucked without ears keeps the hidden width", sizing(linuxScreen()), Presentation::of(Kind::tucked), {64, 0}},
        {"expanded at the first measurement", sizing(linuxScreen()), Presentation::of(Kind::expanded), {593, 152}},
        {"peek on a Linux screen", sizing(linuxScreen()), Presentation::peek("a"), {593, 108}},
        {"peek with a second card", sizing(linuxScreen()), Presentation::peek("a", "b"), {593, 144}},
        {"peek beside a 185 housing", sizing(housing(185)), Presentation::peek("a"), {593, 116}},
        {"peek beside a 186 housing", sizing(housing(186)), Presentation::peek("a"), {594, 116}},
        {"editing a tall editor", tall, Presentation::of(Kind::editing), {620, 32 + 720}},
        {"editing a short editor", shortEditor, Presentation::of(Kind::editing), {620, 32 + 200}},
        {"editing before a measurement", sizing(linuxScreen()), Presentation::of(Kind::editing), {620, 32 + 480}},
        {"editing an unmeasurable editor", unmeasuredEditor, Presentation::of(Kind::editing), {620, 32 + 200}},
        {"editing beside a tall housing", wideEditor, Presentation::of(Kind::editing), {700, 38 + 300}},
        {"first run without an onboarding", sizing(linuxScreen()), Presentation::of(Kind::firstRun), {164, 24}},
        {"first run at the onboarding's size", onboarding, Presentation::of(Kind::firstRun), {500, 316}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sizing.size(c.presentation), c.size) << c.name;
}

TEST(NotchSizing, ScreenRectIsCentredAndHangsFromTheTop) {
    struct Case {
        const char* name;
        NotchSizing sizing;
        Presentation presentation;
        Rect rect;
    };
    const Case cases[] = {
        {"hidden on a Linux screen", sizing(linuxScreen()), Presentation::of(Kind::hidden), {928, 0, 64, 24}},
        {"on a second screen lower down",
         sizing(linuxScreen(24, {1920, 200, 1280, 1024})),
         Presentation::of(Kind::hidden),
         {1920 + 640 - 32, 200, 64, 24}},
        // Ears of 100 and 150 shift the shape (150 - 100) / 2 to the right beside a housing.
        {"compact with unequal ears beside a housing",
         sizing(housing(185), {78, 128}),
         Presentation::of(Kind::compact),
         {1512 - 223.5 + 25, 0, 447, 32}},
        {"compact with unequal ears on a Linux screen",
         sizing(linuxScreen(), {82, 132}),
         Presentation::of(Kind::compact),
         {960 - 131, 0, 262, 24}},
        {"tucked lies on the top edge",
         sizing(linuxScreen(), {82, 132}),
         Presentation::of(Kind::tucked),
         {960 - 131, 0, 262, 0}},
        {"a peek is never shifted",
         sizing(housing(185), {78, 128}),
         Presentation::peek("a"),
         {1512 - 296.5, 0, 593, 116}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sizing.screenRect(c.presentation), c.rect) << c.name;
}

// Only the onboarding's stage growing within a beat takes its size at once; a new beat's width,
// shrinking and every other presentation move with the resize motion.
TEST(NotchSizing, OnlyTheStageGrowingWithinABeatResizesAtOnce) {
    struct Case {
        const char* name;
        Kind before;
        Size from;
        Kind after;
        Size to;
        bool atOnce;
    };
    const Case cases[] = {
        {"the stage's card grows", Kind::firstRun, {560, 312}, Kind::firstRun, {560, 352}, true},
        {"the stage's card shrinks", Kind::firstRun, {560, 352}, Kind::firstRun, {560, 312}, false},
        {"a new beat, taller and wider", Kind::firstRun, {500, 324}, Kind::firstRun, {640, 372}, false},
        {"the stage opens from the ears", Kind::compact, {560, 32}, Kind::firstRun, {560, 312}, false},
        {"the open panel grows", Kind::expanded, {640, 200}, Kind::expanded, {640, 260}, false},
        {"the editor grows", Kind::editing, {620, 400}, Kind::editing, {620, 460}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(resizesAtOnce(c.before, c.from, c.after, c.to), c.atOnce) << c.name;
}

}  // namespace notch_sizing_test
}  // namespace nimbril
