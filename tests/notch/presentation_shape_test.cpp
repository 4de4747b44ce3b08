#include "app/notch/presentation_shape.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace presentation_shape_test {

TEST(PresentationShape, SmallRadiiClosedAndLargeOnesOpen) {
    using Kind = Presentation::Kind;
    struct Case {
        Presentation presentation;
        bool waking;
        NotchShape shape;
    };
    const Case cases[] = {
        {Presentation::of(Kind::hidden), false, {6, 10}},    {Presentation::of(Kind::tucked), false, {6, 10}},
        {Presentation::of(Kind::compact), false, {6, 10}},   {Presentation::of(Kind::expanded), false, {14, 20}},
        {Presentation::of(Kind::editing), false, {14, 20}},  {Presentation::peek("a"), false, {14, 20}},
        {Presentation::peek("a", "b"), false, {14, 20}},     {Presentation::of(Kind::firstRun), true, {6, 10}},
        {Presentation::of(Kind::firstRun), false, {14, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shapeFor(c.presentation, c.waking), c.shape) << name(c.presentation.kind) << " " << c.waking;
}

}  // namespace presentation_shape_test
}  // namespace nimbril
