#include "app/render/layouts/progress/progress_views_qml.h"

#include <QQmlEngine>

#include "app/render/components/card_values_qml.h"
#include "app/render/layouts/progress/progress_texts.h"

namespace nimbril {

namespace {

QVariant progressOptionalText(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QVariant optionalNumber(const std::optional<double>& number) { return number ? QVariant(*number) : QVariant(); }

const ProgressContent* progressOf(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<ProgressContent>() : nullptr;
}

}  // namespace

ProgressViewsQml* ProgressViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ProgressViewsQml* instance = [] {
        auto* made = new ProgressViewsQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

QVariantMap ProgressViewsQml::look(const VeskValue& vesk) const {
    const ProgressContent* content = progressOf(vesk);
    if (!content) return {};
    const VeskState state = vesk.get()->state();
    const auto pipeline = content->pipeline();
    QVariantList stages;
    if (pipeline)
        for (const Stage& stage : *pipeline) stages.push_back(QVariant::fromValue(StageQml(stage)));
    const bool showsEta = ProgressTexts::etaAllowed(state) && content->eta;
    return {{"state", int(state)},
            {"dimmed", isDimmed(state)},
            {"hasPipeline", pipeline.has_value()},
            {"stages", stages},
            {"hidden", ProgressTexts::hiddenStages(*content)},
            {"fraction", optionalNumber(ProgressTexts::drawnFraction(*content))},
            {"trailing", progressOptionalText(ProgressTexts::trailingValue(*content))},
            {"heroValue", progressOptionalText(ProgressTexts::heroValue(*content))},
            {"description", progressOptionalText(ProgressTexts::description(*vesk.get(), *content))},
            {"keepsDetailWhenCrowded", keepsDetailWhenCrowded(state)},
            {"startedAt", optionalNumber(content->startedAt)},
            {"eta", showsEta ? QVariant(*content->eta) : QVariant()}};
}

QString ProgressViewsQml::spokenLabel(const VeskValue& vesk, double now) const {
    const ProgressContent* content = progressOf(vesk);
    if (!content) return {};
    return QString::fromStdString(ProgressTexts::spokenLabel(*vesk.get(), *content, now));
}

QString ProgressViewsQml::remaining(double eta, double now) const {
    return QString::fromStdString(ProgressTexts::remaining(eta, now));
}

QString ProgressViewsQml::elapsed(double startedAt, double now) const {
    return QString::fromStdString(ProgressTexts::elapsed(startedAt, now));
}

}  // namespace nimbril
