#include "app/onboarding/first_run/dress_beat_model.h"

#include "app/model/icon_tint.h"
#include "app/onboarding/first_run/dress_beat_rules.h"
#include "app/onboarding/first_run/first_run_stage_object.h"

namespace nimbril {

namespace {
constexpr std::string_view kPetKey = "builtin.pip";
}  // namespace

DressBeatModel::DressBeatModel(QObject* parent) : QObject(parent) {}

QObject* DressBeatModel::stage() const { return m_stage; }

void DressBeatModel::setStage(QObject* stage) {
    auto* next = qobject_cast<FirstRunStageObject*>(stage);
    if (next == m_stage) return;
    if (m_stage) disconnect(m_stage, nullptr, this, nullptr);
    m_stage = next;
    if (m_stage) connect(m_stage, &FirstRunStageObject::changed, this, &DressBeatModel::changed);
    emit changed();
}

QString DressBeatModel::slot() const {
    if (!m_stage) return {};
    return QString::fromUtf8(dress_beat::rawValue(m_stage->model().dressSlot()));
}

QVariantList DressBeatModel::tabs() const {
    QVariantList shown;
    if (!m_stage) return shown;
    const PipLook& look = m_stage->model().look();
    for (const auto slot : dress_beat::kSlots)
        shown << QVariant::fromValue(DressTabValue{.slot = QString::fromUtf8(dress_beat::rawValue(slot)),
                                                   .title = QString::fromStdString(dress_beat::tabTitle(slot)),
                                                   .worn = dress_beat::isWorn(look, slot)});
    return shown;
}

QVariantList DressBeatModel::options() const { return optionsFor(slot()); }

QVariantList DressBeatModel::optionsFor(const QString& slot) const {
    QVariantList shown;
    const auto named = dress_beat::slotNamed(slot.toStdString());
    if (!m_stage || !named) return shown;
    for (const auto& option : dress_beat::options(m_stage->model().look(), *named))
        shown << QVariant::fromValue(
            DressOptionValue{.id = QString::fromStdString(option.id),
                             .shown = QString::fromStdString(option.shown),
                             .spoken = QString::fromStdString(option.spoken),
                             .sprite = QString::fromStdString(option.preview.spriteName("pip.calm")),
                             .selected = option.selected});
    return shown;
}

QString DressBeatModel::sprite() const {
    return m_stage ? QString::fromStdString(m_stage->model().look().spriteName("pip.calm")) : QString();
}

QColor DressBeatModel::petColor() const { return m_stage ? m_stage->petTint() : QColor(); }

QString DressBeatModel::tint() const {
    if (!m_stage) return {};
    const auto& appearance = m_stage->model().layout().appearance;
    const auto pet = appearance.find(std::string(kPetKey));
    const IconTint tint = pet != appearance.end() && pet->second.tint ? *pet->second.tint : IconTint::White;
    return QString::fromUtf8(name(tint));
}

bool DressBeatModel::isDefaultLook() const { return !m_stage || dress_beat::isDefaultLook(m_stage->model().look()); }

QString DressBeatModel::storedName() const {
    if (!m_stage) return {};
    const auto value = m_stage->model().services().builtins.preferenceValue("name", kPetKey);
    return QString::fromStdString(dress_beat::storedName(value));
}

void DressBeatModel::selectSlot(const QString& slot) {
    const auto named = dress_beat::slotNamed(slot.toStdString());
    if (m_stage && named) m_stage->model().setDressSlot(*named);
}

void DressBeatModel::wear(const QString& id) {
    if (!m_stage) return;
    FirstRun& firstRun = m_stage->model();
    if (const auto look = dress_beat::wearing(firstRun.look(), firstRun.dressSlot(), id.toStdString()))
        firstRun.dress(*look);
}

void DressBeatModel::chooseTint(const QString& tint) {
    const auto named = iconTintNamed(tint.toStdString());
    if (m_stage && named) m_stage->model().tint(*named);
}

void DressBeatModel::surprise() {
    if (!m_stage) return;
    FirstRun& firstRun = m_stage->model();
    if (!firstRun.services().randomIndex) return;
    const auto drawn = dress_beat::surprise(firstRun.services().randomIndex);
    firstRun.dress(drawn.look);
    firstRun.tint(drawn.tint);
}

void DressBeatModel::plain() {
    if (m_stage) m_stage->model().dress(PipLook{});
}

void DressBeatModel::rename(const QString& name) {
    if (m_stage) m_stage->model().rename(name.toStdString());
}

void DressBeatModel::advance() {
    if (m_stage) m_stage->model().advance();
}

}  // namespace nimbril
