#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/layout/arrangement.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

// One chip of an ear as QML holds it: the ear item, the card it shows and how many cards it
// stands for. Enumerations are their C++ values.
class EarChipValue {
    Q_GADGET
    QML_VALUE_TYPE(earChip)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(int rule READ rule CONSTANT)
    Q_PROPERTY(int style READ style CONSTANT)
    Q_PROPERTY(nimbril::VeskValue vesk READ vesk CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(bool needsSetup READ needsSetup CONSTANT)

public:
    EarChipValue() = default;
    explicit EarChipValue(Arrangement::Chip chip) : m_chip(std::move(chip)) {}

    const Arrangement::Chip& chip() const { return m_chip; }
    QString key() const { return QString::fromStdString(m_chip.item.key); }
    int rule() const { return int(m_chip.item.rule); }
    int style() const { return int(m_chip.item.style); }
    VeskValue vesk() const { return VeskValue(m_chip.vesk); }
    int count() const { return int(m_chip.count); }
    bool needsSetup() const { return m_chip.needsSetup; }

    friend bool operator==(const EarChipValue& a, const EarChipValue& b) { return a.m_chip == b.m_chip; }

private:
    Arrangement::Chip m_chip;
};

// One item of the open panel as QML holds it: its key and form and the cards it lists.
class PanelEntryValue {
    Q_GADGET
    QML_VALUE_TYPE(panelEntry)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(int size READ size CONSTANT)
    Q_PROPERTY(QVariantList vesks READ vesks CONSTANT)
    Q_PROPERTY(bool needsSetup READ needsSetup CONSTANT)

public:
    PanelEntryValue() = default;
    explicit PanelEntryValue(Arrangement::PanelEntry entry) : m_entry(std::move(entry)) {}

    const Arrangement::PanelEntry& entry() const { return m_entry; }
    QString key() const { return QString::fromStdString(m_entry.item.key); }
    int size() const { return int(m_entry.item.size); }
    // Each a vesk value, in card order.
    QVariantList vesks() const;
    bool needsSetup() const { return m_entry.needsSetup; }

    friend bool operator==(const PanelEntryValue& a, const PanelEntryValue& b) { return a.m_entry == b.m_entry; }

private:
    Arrangement::PanelEntry m_entry;
};

}  // namespace nimbril
