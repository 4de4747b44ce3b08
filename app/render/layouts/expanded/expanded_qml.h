#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "app/model/store/vesk.h"
#include "app/render/layouts/expanded/expanded_row.h"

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

// The keys every expanded row reads: detailLineLimit, updatedAt (a dimmed card's update
// time, else undefined), actions (the card's own) and attentionActions (the bar under an
// attention card, else empty), state and dimmed.
QVariantMap rowKeys(const Vesk& vesk);

}  // namespace nimbril::ExpandedQml
