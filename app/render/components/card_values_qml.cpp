#include "app/render/components/card_values_qml.h"

namespace nimbril {

std::vector<Stage> stagesOf(const QVariantList& list) {
    std::vector<Stage> stages;
    stages.reserve(std::size_t(list.size()));
    for (const QVariant& entry : list) {
        if (entry.metaType() == QMetaType::fromType<StageQml>()) stages.push_back(entry.value<StageQml>().get());
    }
    return stages;
}

}  // namespace nimbril
