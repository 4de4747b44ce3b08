// The main of every view test: the offscreen platform with a screen of scale 1 and one of
// scale 2, the software renderer, and the QML module started on fake services.

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/render/qml_module.h"
#include "tests/support/qml_faults.h"
#include "tests/support/view_harness.h"

#include <memory>
#include <string>

// Qt 6.4's software renderer keeps a picture's texture and pixmap in a cycle when a QML Image
// showing a file goes away with its window; the leak check would blame every view that shows one.
// Qt Multimedia, which the mirror's picture imports, opens PulseAudio's device list as it starts
// and never frees it. A gallery scene's image tool tries a tiny HEIC once to learn that it can
// write one; x265 beneath it keeps a few buffers of each encoder it opens until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QSGTexture::QSGTexture\nleak:QPixmap::fromImage\nleak:libpulse.so\nleak:libx265.so\n";
}

namespace nimbril::testing {

ViewServices& viewServices() {
    static ViewServices services;
    return services;
}

}  // namespace nimbril::testing

namespace {

// Scale 2 comes from a screen of twice the base DPI: the offscreen platform scales windows
// on it by two. Logical geometry: scale 1 at (0, 0), scale 2 at (4000, 0), both 4000 square.
constexpr const char* kScreens = R"({
  "screens": [
    {"name": "scale1", "x": 0, "y": 0, "width": 4000, "height": 4000, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "scale2", "x": 4000, "y": 0, "width": 8000, "height": 8000, "logicalDpi": 192, "logicalBaseDpi": 96}
  ]
})";

// Every view test fails on a view's fault it did not ask for (a script error, a binding loop),
// whether it comes while a view lives or as it goes; a test that catches faults itself judges
// its own.
class ViewFaultGuard : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        m_faults = std::make_unique<nimbril::testing::QmlFaults>();
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const std::string faults = m_faults->text();
        m_faults.reset();
        if (!faults.empty()) ADD_FAILURE() << test.name() << ": the views reported faults:\n" << faults;
    }

    std::unique_ptr<nimbril::testing::QmlFaults> m_faults;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ViewFaultGuard);
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(kScreens) < 0) return 2;
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");

    QGuiApplication application(argc, argv);
    auto& services = nimbril::testing::viewServices();
    nimbril::QmlModule::start({.reduceMotion = services.reduceMotion,
                               .artwork = services.artwork,
                               .clock = services.clock,
                               .scheduler = services.scheduler,
                               .links = services.links,
                               .fileDrags = services.fileDrags,
                               .pasteboard = services.pasteboard});
    return RUN_ALL_TESTS();
}
