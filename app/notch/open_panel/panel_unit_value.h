#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/model/store/vesk_source.h"
#include "app/notch/panel_unit.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

// One unit of the open panel's list as QML draws it: its kind, its card or strip of cards, and
// for a setup row the source to set up with its summary. `continuesRun` tells a row that it
// repeats the source and icon of the row above.
class PanelUnitValue {
    Q_GADGET
    QML_VALUE_TYPE(panelUnit)
    // An OpenPanelPresenter::UnitKind value.
    Q_PROPERTY(int kind READ kind CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(nimbril::VeskValue vesk READ vesk CONSTANT)
    Q_PROPERTY(QVariantList vesks READ vesks CONSTANT)
    Q_PROPERTY(bool continuesRun READ continuesRun CONSTANT)
    Q_PROPERTY(QString sourceID READ sourceID CONSTANT)
    Q_PROPERTY(QString sourceTitle READ sourceTitle CONSTANT)
    Q_PROPERTY(QString sourceIcon READ sourceIcon CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)

public:
    PanelUnitValue() = default;
    PanelUnitValue(PanelUnit unit, bool continuesRun, VeskSource setupSource = {},
                   std::optional<std::string> summary = std::nullopt);

    const PanelUnit& unit() const { return m_unit; }
    int kind() const { return int(m_unit.kind); }
    QString id() const { return QString::fromStdString(m_unit.id()); }
    VeskValue vesk() const { return m_unit.vesks.empty() ? VeskValue() : VeskValue(m_unit.vesks.front()); }
    QVariantList vesks() const;
    bool continuesRun() const { return m_continuesRun; }
    QString sourceID() const { return QString::fromStdString(m_setupSource.id); }
    QString sourceTitle() const { return QString::fromStdString(m_setupSource.title); }
    QString sourceIcon() const { return QString::fromStdString(m_setupSource.icon.value_or("")); }
    // "Needs setting up" when the catalog has no summary.
    QString summary() const;

    friend bool operator==(const PanelUnitValue&, const PanelUnitValue&) = default;

private:
    PanelUnit m_unit;
    bool m_continuesRun = false;
    VeskSource m_setupSource;
    std::optional<std::string> m_summary;
};

}  // namespace nimbril
