#include "app/render/components/vesk_state_qml.h"

#include <QQmlEngine>

#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/state_mark.h"

namespace nimbril {

static_assert(int(VeskState::Idle) == VeskStateQml::Idle && int(VeskState::Attention) == VeskStateQml::Attention &&
              int(VeskState::Success) == VeskStateQml::Success && int(VeskState::Stale) == VeskStateQml::Stale &&
              int(VeskState::Empty) == VeskStateQml::Empty);

std::optional<VeskState> veskStateOf(int value) {
    if (value < 0 || value >= int(kAllVeskStates.size())) return std::nullopt;
    return static_cast<VeskState>(value);
}

VeskStateQml* VeskStateQml::create(QQmlEngine*, QJSEngine*) {
    static VeskStateQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString VeskStateQml::markSymbol(int state) const {
    const auto known = veskStateOf(state);
    const auto mark = known ? stateMark(*known) : std::nullopt;
    return mark ? QString::fromUtf8(mark->symbol.data(), qsizetype(mark->symbol.size())) : QString();
}

QColor VeskStateQml::markColor(int state) const {
    const auto known = veskStateOf(state);
    const auto mark = known ? stateMark(*known) : std::nullopt;
    return mark ? toQColor(mark->color) : QColor(Qt::transparent);
}

QString VeskStateQml::badgeSymbol(int state) const {
    const auto known = veskStateOf(state);
    const auto plain = known ? symbol(*known) : std::nullopt;
    return plain ? QString::fromUtf8(plain->data(), qsizetype(plain->size())) : QString();
}

int VeskStateQml::tone(int state) const {
    const auto known = veskStateOf(state);
    return known ? int(nimbril::tone(*known)) : int(Tone::Neutral);
}

}  // namespace nimbril
