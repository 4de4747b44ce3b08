#include "tests/support/view_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QTest>

#include <functional>

#include "app/render/qml_module.h"

namespace nimbril::testing {

namespace {

// The screen a window of this scale is placed on; view_test_main.cpp makes one per scale.
QScreen* screenFor(int scale) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (qRound(screen->devicePixelRatio()) == scale) return screen;
    }
    return nullptr;
}

}  // namespace

ViewHarness::ViewHarness(int scale, QColor background)
    : m_engine(std::make_unique<QQmlEngine>()), m_window(std::make_unique<QQuickWindow>()) {
    QmlModule::prepare(*m_engine);
    m_window->setColor(background);
    QScreen* screen = screenFor(scale);
    if (!screen) {
        ADD_FAILURE() << "No screen of scale " << scale;
        return;
    }
    m_window->setScreen(screen);
    m_window->setGeometry(QRect(screen->geometry().topLeft() + QPoint(10, 10), QSize(64, 64)));
}

ViewHarness::~ViewHarness() {
    delete m_root;
    m_window.reset();
    m_engine.reset();
}

bool ViewHarness::load(const QString& document, const QVariantMap& properties, double margin) {
    QQmlComponent component(m_engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport Nimbril\n").toUtf8() + document.toUtf8(),
                      QUrl(QStringLiteral("qrc:/view-test/Component.qml")));
    QObject* object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    m_root = qobject_cast<QQuickItem*>(object);
    if (!m_root) {
        m_errors = component.errorString();
        delete object;
        return false;
    }
    m_root->setParentItem(m_window->contentItem());
    m_root->setPosition(QPointF(margin, margin));
    const QSizeF size(qMax(m_root->width(), 1.0), qMax(m_root->height(), 1.0));
    m_window->resize(qCeil(size.width() + 2 * margin), qCeil(size.height() + 2 * margin));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        m_errors = QStringLiteral("the window was never exposed");
        return false;
    }
    return true;
}

QQuickItem* ViewHarness::item(const QString& objectName) const {
    if (!m_root) return nullptr;
    if (m_root->objectName() == objectName) return m_root;
    return m_root->findChild<QQuickItem*>(objectName);
}

QList<QQuickItem*> ViewHarness::items(const QString& objectName) const {
    QList<QQuickItem*> found;
    // Through the item tree: items a Repeater makes have no object parent to search.
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (item->objectName() == objectName) found.append(item);
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    if (m_root) visit(m_root);
    return found;
}

QStringList ViewHarness::shownTips() const {
    QStringList texts;
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible()) return;
        if (item->objectName() == QStringLiteral("notchTipText") && item->opacity() > 0.5)
            texts.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(m_window->contentItem());
    return texts;
}

QRectF ViewHarness::geometry(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    if (!found) return {};
    return found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
}

QPointF ViewHarness::origin() const { return m_root ? m_root->mapToScene(QPointF(0, 0)) : QPointF(); }

QImage ViewHarness::grab() {
    QCoreApplication::processEvents();
    m_lastGrab = m_window->grabWindow();
    saveSnapshot(m_lastGrab);
    return m_lastGrab;
}

void ViewHarness::saveSnapshot(const QImage& image) {
    // NIMBRIL_VIEW_SNAPSHOTS=<folder> keeps every grab as a PNG, for looking at what a test draws.
    const QString folder = qEnvironmentVariable("NIMBRIL_VIEW_SNAPSHOTS");
    if (folder.isEmpty()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name =
        test ? QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name())
             : QStringLiteral("view");
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // NIMBRIL_VIEW_SNAPSHOT_ZOOM=<n> enlarges each pixel to n by n, to see single pixels.
    const int zoom = qBound(1, qEnvironmentVariableIntValue("NIMBRIL_VIEW_SNAPSHOT_ZOOM"), 16);
    const QImage shown =
        zoom == 1 ? image : image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    shown.save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(++m_snapshots));
}

QColor ViewHarness::colorAt(QPointF point) {
    const QImage image = grab();
    const double scale = m_window->devicePixelRatio();
    const QPoint pixel(qFloor(point.x() * scale), qFloor(point.y() * scale));
    if (!image.rect().contains(pixel)) {
        ADD_FAILURE() << "The point (" << point.x() << ", " << point.y() << ") is outside the window";
        return {};
    }
    return image.pixelColor(pixel);
}

void ViewHarness::hover(QPointF point) { QTest::mouseMove(m_window.get(), point.toPoint()); }

void ViewHarness::click(QPointF point, Qt::MouseButton button) {
    QTest::mouseClick(m_window.get(), button, {}, point.toPoint());
}

void ViewHarness::key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_window.get(), Qt::Key(key), modifiers);
}

void ViewHarness::wait(int milliseconds) { QTest::qWait(milliseconds); }

QColor over(QColor top, QColor bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a), 1);
}

::testing::AssertionResult colorNear(const QColor& actual, const QColor& expected, int tolerance) {
    const int differences[] = {actual.red() - expected.red(), actual.green() - expected.green(),
                               actual.blue() - expected.blue(), actual.alpha() - expected.alpha()};
    for (int difference : differences) {
        if (std::abs(difference) > tolerance) {
            return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not within "
                                                 << tolerance << " of " << expected.name(QColor::HexArgb).toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace nimbril::testing
