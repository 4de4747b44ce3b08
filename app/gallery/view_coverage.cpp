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

}  // namespace

// The layout editor is not drawn on a desktop yet.
bool canPrepare(const Scenario& scenario) { return !scenario.desktop || scenario.kind != Scenario::Kind::editing; }

bool surfaceBuilt(const std::optional<std::string>& surface) {
    if (!surface) return true;
    return QFile::exists(QStringLiteral(":") + QmlModule::fileUrl(QString::fromStdString(*surface)).path());
}

bool drawsOnlyBuiltViews(const QQuickItem& root) { return !showsStandIn(root); }

}  // namespace nimbril::ViewCoverage
