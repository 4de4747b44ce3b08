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

ProgressLookValue ProgressViewsQml::look(const VeskValue& vesk) const {
    ProgressLookValue look;
    const ProgressContent* content = progressOf(vesk);
    if (!content) return look;
    const VeskState state = vesk.get()->state();
    const auto pipeline = content->pipeline();
    if (pipeline)
        for (const Stage& stage : *pipeline) look.stages.push_back(QVariant::fromValue(StageQml(stage)));
    const bool showsEta = ProgressTexts::etaAllowed(state) && content->eta;
    look.state = int(state);
    look.dimmed = isDimmed(state);
    look.hasPipeline = pipeline.has_value();
    look.hidden = ProgressTexts::hiddenStages(*content);
    look.fraction = optionalNumber(ProgressTexts::drawnFraction(*content));
    look.trailing = progressOptionalText(ProgressTexts::trailingValue(*content));
    look.heroValue = progressOptionalText(ProgressTexts::heroValue(*content));
    look.description = progressOptionalText(ProgressTexts::description(*vesk.get(), *content));
    look.keepsDetailWhenCrowded = keepsDetailWhenCrowded(state);
    look.startedAt = optionalNumber(content->startedAt);
    if (showsEta) look.eta = *content->eta;
    return look;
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
