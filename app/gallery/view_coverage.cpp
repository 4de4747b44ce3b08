#include "app/gallery/view_coverage.h"

#include <QFile>
#include <QQuickItem>

#include "app/render/qml_module.h"

namespace nimbril::ViewCoverage {
namespace {

// The objectNames of the stand-ins the notch, the open panel's pages and the card forms draw for
// views not built yet.
bool isStandIn(const QQuickItem& item) {
    const QString name = item.objectName();
    return name == QLatin1String("presentationStandIn") || name == QLatin1String("layoutStandIn") ||
           name == QLatin1String("pageStandIn");
}

bool showsStandIn(const QQuickItem& item) {
    if (!item.isVisible() || item.opacity() <= 0) return false;
    if (isStandIn(item)) return true;
    for (const QQuickItem* child : item.childItems()) {
        if (showsStandIn(*child)) return true;
    }
    return false;
}

// The first visible item below `item` with this objectName.
const QQuickItem* findVisible(const QQuickItem& item, QLatin1String name) {
    if (!item.isVisible() || item.opacity() <= 0) return nullptr;
    if (item.objectName() == name) return &item;
    for (const QQuickItem* child : item.childItems())
        if (const QQuickItem* found = findVisible(*child, name)) return found;
    return nullptr;
}

}  // namespace

// A scene short of what it shows is not drawn.
bool canPrepare(const Scenario& scenario) { return scenario.missing.empty(); }

std::optional<std::string> surfaceFile(std::optional<ToolSurface> surface) {
    if (!surface) return std::nullopt;
    switch (*surface) {
        case ToolSurface::mirror:
            return "MirrorSurface.qml";
        case ToolSurface::teleprompter:
            return "TeleprompterSurface.qml";
    }
    return std::nullopt;
}

bool surfaceBuilt(const std::optional<std::string>& surface) {
    if (!surface) return true;
    return QFile::exists(QStringLiteral(":") + QmlModule::fileUrl(QString::fromStdString(*surface)).path());
}

bool drawsOnlyBuiltViews(const QQuickItem& root) { return !showsStandIn(root); }

bool drawsToolSurface(const QQuickItem& root) {
    const QQuickItem* slot = findVisible(root, QLatin1String("toolSurfaceSlot"));
    if (!slot) return false;
    const auto* surface = qobject_cast<QQuickItem*>(slot->property("item").value<QObject*>());
    return surface && surface->isVisible() && surface->height() > 0;
}

}  // namespace nimbril::ViewCoverage
