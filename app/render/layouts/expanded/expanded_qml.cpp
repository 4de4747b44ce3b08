#include "app/render/layouts/expanded/expanded_qml.h"

#include "app/render/components/action_value.h"
#include "app/render/qml_module.h"
#include "app/platform/clock.h"

namespace nimbril::ExpandedQml {

QString text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QVariant optionalText(const std::optional<std::string>& value) { return value ? QVariant(text(*value)) : QVariant(); }

std::vector<VeskAction> cardActions(const VeskPayload& payload) {
    std::vector<VeskAction> actions;
    for (const VeskAction& action : payload.actions)
        if (!action.isQuick()) actions.push_back(action);
    return actions;
}

ListDensity densityOf(const QString& name) {
    return name == QLatin1String("compact") ? ListDensity::Compact : ListDensity::Comfortable;
}

double now() { return QmlModule::clock().now(); }

void fillRow(ExpandedRowLookValue& look, const Vesk& vesk) {
    const VeskState state = vesk.state();
    look.state = int(state);
    look.dimmed = isDimmed(state);
    look.detailLineLimit = rowDetailLineLimit(state);
    if (look.dimmed) look.updatedAt = vesk.receivedAt;
    look.actions = actionValues(cardActions(vesk.payload));
    if (showsAttentionBar(vesk)) look.attentionActions = look.actions;
}

}  // namespace nimbril::ExpandedQml
