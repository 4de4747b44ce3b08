#include "app/onboarding/first_run/pick_beat_model.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/onboarding/first_run/pick_beat_rules.h"
#include "app/render/components/vesk_value.h"

#include <QVariantMap>

namespace nimbril {

PickBeatModel::PickBeatModel(QObject* parent) : QObject(parent) {}

PickBeatModel::~PickBeatModel() = default;

QObject* PickBeatModel::stage() const { return m_stage; }

void PickBeatModel::setStage(QObject* stage) {
    auto* next = qobject_cast<FirstRunStageObject*>(stage);
    if (next == m_stage) return;
    if (m_stage) disconnect(m_stage, nullptr, this, nullptr);
    m_cardsObserver = {};
    m_stage = next;
    if (m_stage) {
        connect(m_stage, &FirstRunStageObject::changed, this, &PickBeatModel::changed);
        // A new card or a changed one may turn a tile's symbol into its glance.
        m_cardsObserver = m_stage->model().observeCards([this] { emit changed(); });
    }
    emit changed();
}

QVariantList PickBeatModel::tiles() const {
    QVariantList shown;
    if (!m_stage) return shown;
    const FirstRun& firstRun = m_stage->model();
    const auto cards = firstRun.services().cards ? firstRun.services().cards() : std::vector<VeskPtr>{};
    for (const auto& pick : firstRun.picks()) {
        const VeskPtr preview = pick_beat::livePreview(pick, firstRun.layout(), cards);
        shown << QVariantMap{{QStringLiteral("id"), QString::fromUtf8(rawValue(pick.id))},
                             {QStringLiteral("title"), QString::fromStdString(pick.title)},
                             {QStringLiteral("detail"), QString::fromStdString(pick.detail)},
                             {QStringLiteral("icon"), QString::fromStdString(pick.icon)},
                             {QStringLiteral("tint"), toQColor(color(pick.tint))},
                             {QStringLiteral("found"), pick.found},
                             {QStringLiteral("chosen"), firstRun.chosen().contains(pick.id)},
                             {QStringLiteral("installed"), !firstRun.lacksExtension(pick)},
                             {QStringLiteral("preview"), QVariant::fromValue(VeskValue(preview))}};
    }
    return shown;
}

QString PickBeatModel::continueTitle() const {
    if (!m_stage) return {};
    return QString::fromUtf8(pick_beat::continueTitle(m_stage->model().chosen()));
}

QString PickBeatModel::sprite() const {
    return m_stage ? QString::fromStdString(m_stage->model().look().spriteName("pip.calm")) : QString();
}

QColor PickBeatModel::petColor() const { return m_stage ? m_stage->petTint() : QColor(); }

void PickBeatModel::toggle(const QString& id) {
    const auto named = firstRunPickIDNamed(id.toStdString());
    if (m_stage && named) m_stage->model().toggle(*named);
}

void PickBeatModel::advance() {
    if (m_stage) m_stage->model().advance();
}

void PickBeatModel::skip() {
    if (m_stage) m_stage->model().skip();
}

}  // namespace nimbril
