#include "app/notch/open_panel/panel_unit_value.h"

namespace nimbril {

PanelUnitValue::PanelUnitValue(PanelUnit unit, bool continuesRun, VeskSource setupSource,
                               std::optional<std::string> summary)
    : m_unit(std::move(unit)),
      m_continuesRun(continuesRun),
      m_setupSource(std::move(setupSource)),
      m_summary(std::move(summary)) {}

QVariantList PanelUnitValue::vesks() const {
    QVariantList list;
    for (const VeskPtr& vesk : m_unit.vesks) list.append(QVariant::fromValue(VeskValue(vesk)));
    return list;
}

QString PanelUnitValue::summary() const {
    return m_summary ? QString::fromStdString(*m_summary) : QStringLiteral("Needs setting up");
}

}  // namespace nimbril
