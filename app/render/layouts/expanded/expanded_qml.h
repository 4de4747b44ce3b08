#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/model/store/vesk.h"
#include "app/render/layouts/expanded/expanded_row.h"

namespace nimbril {

// What every expanded row of a list, stat or score card reads (ExpandedRowForm): the card's
// state and whether it is dimmed, its detail (undefined for none) and how many lines it may
// take, a dimmed card's update time (else undefined), whether the card's buttons stand at the
// trailing end while the pointer rests on the row, the card's own actions and the bar under an
// attention card (else empty), as veskAction values, and what assistive technology reads.
class ExpandedRowLookValue {
    Q_GADGET
    QML_VALUE_TYPE(expandedRowLook)
    // A VeskState value.
    Q_PROPERTY(int state MEMBER state CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(QVariant detail MEMBER detail CONSTANT)
    Q_PROPERTY(int detailLineLimit MEMBER detailLineLimit CONSTANT)
    Q_PROPERTY(QVariant updatedAt MEMBER updatedAt CONSTANT)
    Q_PROPERTY(bool showsActionsInTrailing MEMBER showsActionsInTrailing CONSTANT)
    Q_PROPERTY(QVariantList actions MEMBER actions CONSTANT)
    Q_PROPERTY(QVariantList attentionActions MEMBER attentionActions CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    int state = 0;
    bool dimmed = false;
    QVariant detail;
    int detailLineLimit = 1;
    QVariant updatedAt;
    bool showsActionsInTrailing = false;
    QVariantList actions;
    QVariantList attentionActions;
    QString spoken;

    friend bool operator==(const ExpandedRowLookValue&, const ExpandedRowLookValue&) = default;
};

}  // namespace nimbril

namespace nimbril::ExpandedQml {

// What the list, stat and score singletons hand QML alike.

QString text(std::string_view text);
// Undefined in QML when absent.
QVariant optionalText(const std::optional<std::string>& text);
// The card's own actions, without the quick choices that stand elsewhere.
std::vector<VeskAction> cardActions(const VeskPayload& payload);
// The environment's listDensity value.
ListDensity densityOf(const QString& name);
// The time live texts read.
double now();

// The card's state, dimming, detail line limit, update time and actions into `look`.
void fillRow(ExpandedRowLookValue& look, const Vesk& vesk);

}  // namespace nimbril::ExpandedQml
