#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/layout/arrangement.h"
#include "app/layout/notch_layout.h"
#include "app/notch/ear_chip_text.h"

namespace nimbril {

// What a live chip shows beside its icon (EarChipLook::Content), for QML.
namespace EarChipContent {
Q_NAMESPACE
QML_NAMED_ELEMENT(EarChipContent)

enum Kind {
    Glance = int(EarChipLook::Content::glance),
    LabelThenGlance = int(EarChipLook::Content::labelThenGlance),
    AttentionLabel = int(EarChipLook::Content::attentionLabel),
    IconAlone = int(EarChipLook::Content::none)
};
Q_ENUM_NS(Kind)

}  // namespace EarChipContent

// How EarChip draws a chip under a layout: its label, tint (undefined for the icon's own), what
// it shows beside the icon and whether it shows the icon with its state badge (a chip without a
// card: neither, and its glance), and what assistive technology reads. The closed notch passes
// the stored layout, the layout editor its draft.
class EarChipLookValue {
    Q_GADGET
    QML_VALUE_TYPE(earChipLook)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QVariant tint MEMBER tint CONSTANT)
    Q_PROPERTY(bool showsIcon MEMBER showsIcon CONSTANT)
    Q_PROPERTY(bool badge MEMBER badge CONSTANT)
    // An EarChipContent::Kind value.
    Q_PROPERTY(int content READ contentValue CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    int contentValue() const { return content; }

    QString label;
    QVariant tint;
    bool showsIcon = false;
    bool badge = false;
    EarChipContent::Kind content = EarChipContent::Glance;
    QString spoken;

    friend bool operator==(const EarChipLookValue&, const EarChipLookValue&) = default;
};

EarChipLookValue earChipLookValue(const Arrangement::Chip& chip, const NotchLayout& layout);

}  // namespace nimbril
