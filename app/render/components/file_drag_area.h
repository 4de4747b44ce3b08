#pragma once

#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/file_drag_gesture.h"

namespace nimbril {

class FileDragBackend;

// A transparent item laid over a view of files that drags them out of the notch: a press that
// travels more than 3 points starts one drag of every file, a press released sooner shows
// them in the file manager. It takes the first press even while its window is not active.
// `files` are file URLs or absolute paths; `delivered` carries the paths of an accepted drop.
class FileDragArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList files READ files WRITE setFiles NOTIFY filesChanged)

public:
    explicit FileDragArea(QQuickItem* parent = nullptr);

    QStringList files() const { return m_files; }
    void setFiles(const QStringList& files);

signals:
    void filesChanged();
    void dragOutBegan();
    void dragOutEnded();
    void delivered(const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FileDragBackend& backend() const;

    QStringList m_files;
    FileDragGesture m_gesture;
};

}  // namespace nimbril
