#include "app/render/components/vesk_value.h"

#include "app/render/components/card_values_qml.h"
#include "app/render/components/vesk_icon_look.h"

namespace nimbril {

QString VeskValue::id() const { return m_vesk ? QString::fromStdString(m_vesk->id()) : QString(); }

QString VeskValue::title() const { return m_vesk ? QString::fromStdString(m_vesk->payload.title) : QString(); }

QVariant VeskValue::subtitle() const {
    if (!m_vesk || !m_vesk->payload.subtitle) return {};
    return QString::fromStdString(*m_vesk->payload.subtitle);
}

int VeskValue::state() const { return m_vesk ? int(m_vesk->state()) : int(VeskState::Idle); }

bool VeskValue::needsAttention() const { return m_vesk && m_vesk->needsAttention(); }

double VeskValue::stateChangedAt() const { return m_vesk ? m_vesk->stateChangedAt : 0; }

QString VeskValue::sourceId() const { return m_vesk ? QString::fromStdString(m_vesk->source.id) : QString(); }

QString VeskValue::artwork() const {
    if (!m_vesk) return {};
    const auto url = artworkURL(*m_vesk);
    return url ? QString::fromStdString(*url) : QString();
}

QString VeskValue::sourceTitle() const { return m_vesk ? QString::fromStdString(m_vesk->source.title) : QString(); }

QVariantList VeskValue::facts() const {
    QVariantList list;
    if (!m_vesk) return list;
    for (const Fact& fact : m_vesk->payload.facts) list.append(QVariant::fromValue(FactQml(fact)));
    return list;
}

int VeskValue::buttonCount() const { return m_vesk ? int(m_vesk->payload.buttons().size()) : 0; }

bool VeskValue::isPressed(const QString& actionKey) const {
    return m_vesk && m_vesk->pressed.contains(actionKey.toStdString());
}

}  // namespace nimbril
