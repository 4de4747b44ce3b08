#include "app/notch/hold_press.h"

#include "app/notch/notch_view_model.h"
#include "app/render/qml_module.h"

namespace nimbril {

HoldPress::HoldPress(QObject* parent) : QObject(parent) {
    m_hold = std::make_unique<HoldToConfirm>(
        QmlModule::clock(), QmlModule::scheduler(),
        HoldToConfirm::Callbacks{[this] { emit confirmed(); },
                                 [this] { return m_model && m_model->armOrConfirm(m_veskID, m_actionKey); },
                                 [this] {
                                     if (m_model) m_model->disarmConfirm();
                                 },
                                 [this](bool holding) {
                                     if (holding == m_holding) return;
                                     m_holding = holding;
                                     emit holdingChanged();
                                 }});
}

HoldPress::~HoldPress() = default;

QObject* HoldPress::model() const { return m_model; }

void HoldPress::setModel(QObject* model) {
    auto* notch = qobject_cast<NotchViewModel*>(model);
    if (notch == m_model) return;
    m_model = notch;
    emit modelChanged();
}

void HoldPress::moved(double dx, double dy) { m_hold->moved(dx, dy); }

void HoldPress::ended() { m_hold->ended(); }

}  // namespace nimbril
