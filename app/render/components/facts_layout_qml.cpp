#include "app/render/components/facts_layout_qml.h"

#include <QQmlEngine>

#include "app/render/components/facts_grid_layout.h"

namespace nimbril {

FactsLayoutQml* FactsLayoutQml::create(QQmlEngine*, QJSEngine*) {
    static FactsLayoutQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantList FactsLayoutQml::rows(int factCount, int columns) const {
    QVariantList result;
    for (const auto& row : FactsGridLayout::rows(factCount < 0 ? 0 : std::size_t(factCount), columns))
        result.append(QVariant::fromValue(
            FactsRowValue{.first = int(row.first), .count = int(row.count), .slotCount = int(row.slotCount)}));
    return result;
}

double FactsLayoutQml::slotWidth(int slotCount, double rowWidth) const {
    return FactsGridLayout::slotWidth(slotCount < 0 ? 0 : std::size_t(slotCount), rowWidth);
}

}  // namespace nimbril
