#include "app/render/components/pipeline_qml.h"

#include <QQmlEngine>
#include <QVariantMap>

#include "app/design/qt_colors.h"
#include "app/render/components/link_opener.h"
#include "app/render/components/pipeline_stages.h"
#include "app/render/components/stage_glyph.h"
#include "app/render/components/vesk_state_qml.h"
#include "app/render/components/web_link.h"
#include "app/render/qml_module.h"

namespace nimbril {

static_assert(int(PipelineStages::StepperForm::Across) == PipelineQml::Across &&
              int(PipelineStages::StepperForm::Down) == PipelineQml::Down);

namespace {

// A state from QML; a value outside the list reads as idle, the quietest.
VeskState stateOf(int value) { return veskStateOf(value).value_or(VeskState::Idle); }

}  // namespace

PipelineQml* PipelineQml::create(QQmlEngine*, QJSEngine*) {
    static PipelineQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

int PipelineQml::form(const QVariantList& stages, int hidden) const {
    return int(PipelineStages::stepperForm(stagesOf(stages), hidden));
}

bool PipelineQml::linkLit(const QVariantList& stages, int index) const {
    return index >= 0 && PipelineStages::linkLit(stagesOf(stages), std::size_t(index));
}

QString PipelineQml::description(const QVariantList& stages, int hidden) const {
    return QString::fromStdString(PipelineStages::description(stagesOf(stages), hidden));
}

QString PipelineQml::hiddenCount(int hidden) const {
    return QString::fromStdString(PipelineStages::hiddenCount(hidden));
}

QString PipelineQml::hiddenCountMore(int hidden) const {
    return QString::fromStdString(PipelineStages::hiddenCountMore(hidden));
}

QColor PipelineQml::nameColor(const StageQml& stage) const { return toQColor(PipelineStages::nameColor(stage.get())); }

QColor PipelineQml::detailColor(int state, bool dimmed) const {
    return toQColor(PipelineStages::detailColor(stateOf(state), dimmed));
}

QColor PipelineQml::linkColor(bool lit) const { return toQColor(PipelineStages::linkColor(lit)); }

StageSymbolValue PipelineQml::glyphSymbol(int state, double size) const {
    const StageGlyphLook look = stageGlyph(stateOf(state), size);
    return {QString::fromUtf8(look.symbol.data(), qsizetype(look.symbol.size())), look.symbolSize};
}

DownRowWidthsValue PipelineQml::downRow(double rowWidth, double nameWidth, double detailWidth) const {
    const auto widths =
        PipelineStages::downRowWidths(rowWidth, nameWidth, detailWidth < 0 ? std::nullopt : std::optional(detailWidth));
    DownRowWidthsValue value;
    value.name = widths.name;
    value.detail = widths.detail;
    return value;
}

QString PipelineQml::linkHelp(const QString& url) const { return QString::fromStdString(linkHost(url.toStdString())); }

void PipelineQml::open(const QString& url) const {
    const std::string link = url.toStdString();
    if (isWebLink(link)) QmlModule::services().links.openURL(link);
}

}  // namespace nimbril
