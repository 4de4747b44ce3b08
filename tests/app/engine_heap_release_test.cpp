#include "app/app/engine_heap_release.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include "app/platform/memory/counting_heap_release.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril {
namespace engine_heap_release_test {

// An object only a dropped script value held, as a closed view's parts are once it has gone.
QPointer<QObject> garbage(QQmlEngine& engine) {
    auto* made = new QObject;
    QQmlEngine::setObjectOwnership(made, QQmlEngine::JavaScriptOwnership);
    engine.newQObject(made);
    return made;
}

TEST(EngineHeapRelease, TheViewsGarbageIsCollectedAndDeletedBeforeTheHeapIsReleased) {
    testing::ensureCoreApplication();
    QQmlEngine engine;
    CountingHeapRelease heap;
    const QPointer<QObject> left = garbage(engine);
    ASSERT_FALSE(left.isNull());
    EngineHeapRelease release(&engine, heap);
    release.release();
    EXPECT_TRUE(left.isNull()) << "collected and deleted within the release";
    EXPECT_EQ(heap.releases, 1);
}

TEST(EngineHeapRelease, WithoutViewsOnlyTheHeapIsReleased) {
    CountingHeapRelease heap;
    EngineHeapRelease release(nullptr, heap);
    release.release();
    EXPECT_EQ(heap.releases, 1);
}

}  // namespace engine_heap_release_test
}  // namespace nimbril
