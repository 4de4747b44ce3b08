#include "app/notch/notch_outline_qml.h"

#include "app/notch/notch_outline.h"

#include <QQmlEngine>

namespace nimbril {
namespace {

Presentation::Kind kindNamed(const QString& text) {
    using Kind = Presentation::Kind;
    for (Kind kind :
         {Kind::peek, Kind::hidden, Kind::tucked, Kind::compact, Kind::expanded, Kind::editing, Kind::firstRun})
        if (text == QString::fromUtf8(name(kind).data(), qsizetype(name(kind).size()))) return kind;
    return Kind::hidden;
}

}  // namespace

NotchOutlineQml* NotchOutlineQml::create(QQmlEngine*, QJSEngine*) {
    static NotchOutlineQml* instance = [] {
        auto* made = new NotchOutlineQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

NotchOutlineValue NotchOutlineQml::outline(const QString& presentation, bool hasPhysicalNotch, double leftEar,
                                           double rightEar, bool firstRunWaking) const {
    NotchGeometry geometry;
    geometry.hasPhysicalNotch = hasPhysicalNotch;
    const NotchOutline o = notchOutline(kindNamed(presentation), geometry, {leftEar, rightEar}, firstRunWaking);
    NotchOutlineValue value;
    value.topRadius = o.topRadius;
    value.bottomRadius = o.bottomRadius;
    value.shift = o.shift;
    return value;
}

MotionCurve NotchOutlineQml::motion(const QString& presentation, bool reduceMotion) const {
    return MotionQml::scheme(false, false)->curve(presentationMotion(kindNamed(presentation), reduceMotion));
}

double NotchOutlineQml::glowIntensity(bool firstRunWaking) const { return firstRunGlowIntensity(firstRunWaking); }

}  // namespace nimbril
