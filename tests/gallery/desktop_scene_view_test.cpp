// The desktop behind a scene: the dimming layer darkens the wallpaper and the menu bar by its
// opacity and leaves what is laid over them as it is.

#include <gtest/gtest.h>

#include "tests/support/view_harness.h"

namespace nimbril {
namespace desktop_scene_view_test {

using testing::colorNear;
using testing::ViewHarness;

// A white square laid over the desktop, below the menu bar.
const QString kDesktop = QStringLiteral(R"(
DesktopScene {
    sceneHeight: 300
    Rectangle { objectName: "overlayProbe"; x: 700; y: 150; width: 60; height: 60; color: "white" }
})");

QColor scaled(const QColor& colour, double factor) {
    return QColor::fromRgbF(colour.redF() * factor, colour.greenF() * factor, colour.blueF() * factor);
}

TEST(DesktopSceneView, TheDimDarkensTheWallpaperAndTheMenuBarButNotTheOverlay) {
    // Beside the menus under the bar; at 100 pt the gradient, beside the probe.
    const QPointF bar(420, 16), wallpaper(20, 100), overlay(730, 180);
    QColor barUndimmed, wallpaperUndimmed;
    for (const double dim : {0.0, 0.5, 1.0}) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kDesktop, {{QStringLiteral("dim"), dim}}, 0)) << view.errors().toStdString();
        view.grab();
        ASSERT_EQ(view.root()->width(), 1512);
        const QColor barNow = view.colorAtRoot(bar);
        const QColor wallpaperNow = view.colorAtRoot(wallpaper);
        if (dim == 0) {
            barUndimmed = barNow;
            wallpaperUndimmed = wallpaperNow;
            // Undimmed, the wallpaper is the gradient a third of the way down, and the bar darkens it.
            const double f = 100.0 / 300;
            EXPECT_TRUE(colorNear(wallpaperNow, QColor::fromRgbF(0.12 + 0.24 * f, 0.16 + 0.04 * f, 0.32 + 0.08 * f), 8))
                << wallpaperNow.name().toStdString();
            EXPECT_LT(barNow.blue(), view.colorAtRoot({420, 40}).blue());
        }
        EXPECT_TRUE(colorNear(barNow, scaled(barUndimmed, 1 - dim), 3)) << dim << " " << barNow.name().toStdString();
        EXPECT_TRUE(colorNear(wallpaperNow, scaled(wallpaperUndimmed, 1 - dim), 3))
            << dim << " " << wallpaperNow.name().toStdString();
        EXPECT_TRUE(colorNear(view.colorAtRoot(overlay), Qt::white, 0)) << dim;
    }
}

}  // namespace desktop_scene_view_test
}  // namespace nimbril
