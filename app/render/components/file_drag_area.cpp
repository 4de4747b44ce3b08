#include "app/render/components/file_drag_area.h"

#include <QMouseEvent>
#include <QPointer>

#include "app/base/file_url.h"
#include "app/render/components/file_drag_backend.h"
#include "app/render/components/qt_file_drag_backend.h"
#include "app/render/qml_module.h"

namespace nimbril {
namespace {

// File URLs become paths without escapes; a plain path stays as it is.
std::vector<std::filesystem::path> pathsOf(const QStringList& files) {
    std::vector<std::filesystem::path> paths;
    for (const QString& file : files) {
        const std::string text = file.toStdString();
        const auto path = localPathOf(text);
        paths.push_back(path ? *path : std::filesystem::path(text));
    }
    return paths;
}

FileDragGesture::Point windowPoint(const QMouseEvent* event) {
    return {event->scenePosition().x(), event->scenePosition().y()};
}

}  // namespace

FileDragArea::FileDragArea(QQuickItem* parent) : QQuickItem(parent) { setAcceptedMouseButtons(Qt::LeftButton); }

void FileDragArea::setFiles(const QStringList& files) {
    if (files == m_files) return;
    m_files = files;
    emit filesChanged();
}

FileDragBackend& QmlModule::desktopFileDrags() {
    static QtFileDragBackend desktop;
    return desktop;
}

FileDragBackend& FileDragArea::backend() const { return QmlModule::services().fileDrags; }

void FileDragArea::mousePressEvent(QMouseEvent* event) {
    m_gesture.press(windowPoint(event));
    event->accept();
}

void FileDragArea::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_gesture.moveTo(windowPoint(event), !m_files.isEmpty())) return;
    const std::vector<std::filesystem::path> carried = pathsOf(m_files);
    const QPointer<FileDragArea> self(this);
    FileDragBackend& drags = backend();
    const double x = event->scenePosition().x();
    const double y = event->scenePosition().y();
    emit dragOutBegan();
    // Held here: the drag runs its own loop, in which this item may be destroyed.
    QJSValue finished = self ? m_finished : QJSValue();
    const bool accepted = drags.drag(carried, x, y);
    if (finished.isCallable()) finished.call({QJSValue(accepted)});
    if (!self) return;
    emit dragOutEnded();
    if (!accepted) return;
    QStringList paths;
    for (const auto& path : carried) paths.push_back(QString::fromStdString(path.string()));
    emit delivered(paths);
}

void FileDragArea::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (m_gesture.release() && !m_files.isEmpty()) backend().reveal(pathsOf(m_files));
}

}  // namespace nimbril
