#include <gtest/gtest.h>

#include <cmath>

#include "app/render/components/vesk_value.h"
#include "tests/render/layouts/dispatch_host.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace progress_views_view_test {

QVariant progressCard(ProgressContent content, VeskState state = VeskState::Running) {
    auto vesk = std::make_shared<Vesk>();
    vesk->payload.id = "cli/build";
    vesk->payload.title = "Build";
    vesk->payload.state = state;
    vesk->payload.content = std::move(content);
    vesk->receivedAt = viewServices().clock.now();
    return QVariant::fromValue(VeskValue(std::move(vesk)));
}

std::vector<Stage> stages(int count) {
    std::vector<Stage> out;
    for (int i = 0; i < count; ++i) out.push_back({.name = "s" + std::to_string(i), .state = VeskState::Success});
    return out;
}

TEST(ProgressViewsViewTest, GlanceAndRowShowTheRingWithThePercentOrTheSteps) {
    struct Case {
        const char* name;
        int form;
        ProgressContent content;
        const char* ring;
        const char* value;
        QString text;
        double fraction;  // NaN: open-ended
    };
    const Case cases[] = {
        {"glance at 0.42", 2, {.fraction = 0.42}, "progressGlanceRing", "progressGlanceValue", "42%", 0.42},
        {"row at 0.42", 1, {.fraction = 0.42}, "progressRowRing", "progressRowValue", "42%", 0.42},
        {"glance at step 3 of 7",
         2,
         {.stepIndex = 3, .stepCount = 7},
         "progressGlanceRing",
         "progressGlanceValue",
         "3/7",
         NAN},
        {"row at step 3 of 7", 1, {.stepIndex = 3, .stepCount = 7}, "progressRowRing", "progressRowValue", "3/7", NAN},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kDispatchHost, {{"card", progressCard(c.content)}, {"form", c.form}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* ring = view.item(QString::fromLatin1(c.ring));
        QQuickItem* value = view.item(QString::fromLatin1(c.value));
        ASSERT_NE(ring, nullptr) << c.name;
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_TRUE(ring->isVisible()) << c.name;
        EXPECT_EQ(value->property("text").toString(), c.text) << c.name;
        const QVariant fraction = ring->property("fraction");
        if (std::isnan(c.fraction))
            EXPECT_FALSE(fraction.isValid() && !std::isnan(fraction.toDouble())) << c.name;
        else
            EXPECT_DOUBLE_EQ(fraction.toDouble(), c.fraction) << c.name;
    }
}

TEST(ProgressViewsViewTest, APipelineDrawsOnlyItsStripOfSixAndCountsTheRest) {
    struct Case {
        int stages;
        int drawn;
        int hidden;
    };
    const Case cases[] = {{2, 2, 0}, {6, 6, 0}, {8, 6, 2}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kDispatchHost, {{"card", progressCard({.stages = stages(c.stages)})}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* ring = view.item(QStringLiteral("progressGlanceRing"));
        ASSERT_NE(ring, nullptr);
        EXPECT_FALSE(ring->isVisible()) << c.stages;
        bool found = false;
        for (QQuickItem* item : view.root()->findChildren<QQuickItem*>()) {
            if (QString::fromLatin1(item->metaObject()->className()).startsWith("PipelineStrip") && item->isVisible()) {
                found = true;
                EXPECT_EQ(item->property("count").toInt(), c.drawn) << c.stages;
                EXPECT_EQ(item->property("hidden").toInt(), c.hidden) << c.stages;
            }
        }
        EXPECT_TRUE(found) << c.stages;
    }
}

TEST(ProgressViewsViewTest, TheHerosTimingLineReadsAnyMomentNowOnceTheEstimatePasses) {
    const double now = viewServices().clock.now();
    ViewHarness view;
    ASSERT_TRUE(view.load(
        kDispatchHost,
        {{"card", progressCard({.fraction = 0.5, .startedAt = now - 250, .eta = now + 2})}, {"form", 1}, {"style", 1}}))
        << view.errors().toStdString();
    view.grab();
    QQuickItem* eta = view.item(QStringLiteral("etaText"));
    QQuickItem* elapsed = view.item(QStringLiteral("elapsedDurationText"));
    ASSERT_NE(eta, nullptr);
    ASSERT_NE(elapsed, nullptr);
    EXPECT_EQ(eta->property("text").toString(), "about 2s left");
    EXPECT_EQ(elapsed->property("text").toString(), "4m 10s");
    viewServices().scheduler.advance(2);
    EXPECT_EQ(eta->property("text").toString(), "any moment now");
    EXPECT_EQ(elapsed->property("text").toString(), "4m 12s");
    EXPECT_EQ(view.item(QStringLiteral("progressHeroValue"))->property("text").toString(), "50%");
}

}  // namespace progress_views_view_test
}  // namespace nimbril::testing
