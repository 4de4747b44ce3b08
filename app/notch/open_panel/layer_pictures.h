#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace nimbril {

// A layer's (a ShaderEffectSource's) picture drawn at once, from its source as the window last
// drew it. Where the window draws in software on this thread, a layer with no size of its own
// follows its source for nothing and draws its picture only when asked: a live layer would draw
// its whole source again after every change, on this thread. Other renderers draw on a thread
// of their own, where a live layer is cheap, and cannot be asked from here.
class LayerPictures : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LayerPictures)
    QML_SINGLETON

public:
    static LayerPictures* create(QQmlEngine*, QJSEngine*);

    // Whether `take` can draw a picture for a layer in `item`'s window.
    Q_INVOKABLE bool drawnWhenAsked(QQuickItem* item) const;
    // Draws `layer`'s picture now; false when it has none: not in such a window, the window not
    // on the screen, or its source not drawn since the layer took it.
    Q_INVOKABLE bool take(QQuickItem* layer) const;
};

}  // namespace nimbril
