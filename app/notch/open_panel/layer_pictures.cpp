#include "app/notch/open_panel/layer_pictures.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGRendererInterface>
#include <QSGTextureProvider>

namespace nimbril {

LayerPictures* LayerPictures::create(QQmlEngine*, QJSEngine*) {
    static LayerPictures* instance = [] {
        auto* made = new LayerPictures;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

bool LayerPictures::drawnWhenAsked(QQuickItem* item) const {
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window || window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) return false;
    // The software renderer's threaded loop (asked for by name only) draws on a thread of its own.
    return qEnvironmentVariable("QSG_RENDER_LOOP") != QLatin1String("threaded");
}

bool LayerPictures::take(QQuickItem* layer) const {
    // A window not shown on the screen has drawn nothing to take, and no one sees a page leave it.
    if (!drawnWhenAsked(layer) || !layer->isTextureProvider() || !layer->window()->isExposed()) return false;
    QSGTextureProvider* provider = layer->textureProvider();
    auto* texture = provider ? qobject_cast<QSGDynamicTexture*>(provider->texture()) : nullptr;
    if (!texture) return false;
    // Draws only what changed since its last picture; a source never drawn leaves it empty.
    texture->updateTexture();
    return !texture->textureSize().isEmpty();
}

}  // namespace nimbril
