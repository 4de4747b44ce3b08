#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

#include "app/model/checklist_content.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/checklist/checklist_presses.h"

namespace nimbril::ChecklistValues {

// The card's checklist as it should look while its presses are in flight; empty for a card of
// another layout.
ChecklistContent shownOf(const VeskValue& vesk);

// An item for QML: {id, title, done, hasSubtitle, subtitle (code marks taken out)}.
QVariantMap itemMap(const ChecklistItem& item);
QVariantList itemList(const std::vector<ChecklistItem>& items);

// The item of `items` with this id, if any.
const ChecklistItem* find(const std::vector<ChecklistItem>& items, const QString& id);

// A press as QML hands it to the interactions: its veskAction and its text or undefined.
QVariant actionOf(const ChecklistPress& press);
QVariant textOf(const ChecklistPress& press);

}  // namespace nimbril::ChecklistValues
