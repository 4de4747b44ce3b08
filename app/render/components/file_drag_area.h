#pragma once

#include <QJSValue>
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
// The item may go while the drag runs (the card it shows changed): what must happen at the end
// goes in `finished`, a function of whether a destination accepted the drop that holds all it
// needs and is called whether or not the item is still there; the end signals come only from
// an item that is.
class FileDragArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList files READ files WRITE setFiles NOTIFY filesChanged)
    Q_PROPERTY(QJSValue finished READ finished WRITE setFinished)

public:
    explicit FileDragArea(QQuickItem* parent = nullptr);

    QStringList files() const { return m_files; }
    void setFiles(const QStringList& files);
    QJSValue finished() const { return m_finished; }
    void setFinished(const QJSValue& finished) { m_finished = finished; }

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
    QJSValue m_finished;
    FileDragGesture m_gesture;
};

}  // namespace nimbril
