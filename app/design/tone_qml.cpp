#include "app/design/tone_qml.h"

#include <QQmlEngine>

#include "app/design/qt_colors.h"
#include "app/design/tone.h"

namespace nimbril {

static_assert(int(Tone::Neutral) == ToneQml::Neutral && int(Tone::Positive) == ToneQml::Positive &&
              int(Tone::Warning) == ToneQml::Warning && int(Tone::Critical) == ToneQml::Critical);

ToneQml* ToneQml::create(QQmlEngine*, QJSEngine*) {
    static ToneQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QColor ToneQml::color(int tone) const {
    if (tone < Neutral || tone > Critical) tone = Neutral;
    return toQColor(nimbril::color(static_cast<Tone>(tone)));
}

QVariant ToneQml::named(const QString& name) const {
    const auto tone = toneFromName(name.toStdString());
    return tone ? QVariant(int(*tone)) : QVariant();
}

int ToneQml::ofState(int state) const {
    if (state < 0 || state >= int(kAllVeskStates.size())) return Neutral;
    return int(tone(static_cast<VeskState>(state)));
}

}  // namespace nimbril
