#include "app/notch/wheel_scroll.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace nimbril {
namespace wheel_scroll_test {

QWheelEvent wheel(QPoint pixels, QPoint angle, Qt::ScrollPhase phase, bool inverted = false) {
    return QWheelEvent(QPointF(10, 10), QPointF(10, 10), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, inverted);
}

TEST(WheelScrollTest, ATouchpadGestureKeepsItsPhasesAndAWheelHasNone) {
    using Phase = ScrollEvent::Phase;
    struct Case {
        const char* name;
        QWheelEvent event;
        Phase phase;
        bool momentum;
        double deltaY;
        bool inverted;
    };
    const Case cases[] = {
        {"begins", wheel({0, 12}, {0, 96}, Qt::ScrollBegin), Phase::began, false, 12, false},
        {"goes on", wheel({0, -7}, {0, -56}, Qt::ScrollUpdate), Phase::changed, false, -7, false},
        {"ends", wheel({0, 0}, {0, 0}, Qt::ScrollEnd), Phase::ended, false, 0, false},
        {"glides", wheel({0, 20}, {0, 160}, Qt::ScrollMomentum), Phase::changed, true, 20, false},
        {"inverted by the desktop", wheel({0, -15}, {0, -120}, Qt::ScrollUpdate, true), Phase::changed, false, -15,
         true},
        // A plain mouse wheel: no phase, no pixels, one notch of 15 degrees.
        {"a mouse wheel", wheel({0, 0}, {0, 120}, Qt::NoScrollPhase), Phase::none, false, 15, false},
    };
    for (const Case& c : cases) {
        const ScrollEvent scroll = scrollEventFrom(c.event);
        EXPECT_EQ(scroll.phase, c.phase) << c.name;
        EXPECT_EQ(scroll.momentum, c.momentum) << c.name;
        EXPECT_DOUBLE_EQ(scroll.deltaY, c.deltaY) << c.name;
        EXPECT_EQ(scroll.invertedFromDevice, c.inverted) << c.name;
        EXPECT_FALSE(scroll.inOtherWindow) << c.name;
    }
}

}  // namespace wheel_scroll_test
}  // namespace nimbril
