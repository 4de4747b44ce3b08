#include "app/onboarding/first_run/first_run_stage_object.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/layout/starter_setup.h"
#include "app/onboarding/first_run/keycap_labels.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbril {

FirstRunStageObject::FirstRunStageObject(FirstRun& firstRun, QObject* parent)
    : QObject(parent),
      m_firstRun(firstRun),
      m_layouts(firstRun.layoutStore()),
      m_layoutObserver(m_layouts.observe([this] { emit changed(); })) {
    m_runObserver = firstRun.observe([this] { emit changed(); });
}

FirstRunStageObject::~FirstRunStageObject() = default;

QString FirstRunStageObject::beat() const {
    switch (m_firstRun.beat()) {
        case FirstRun::Beat::waking:
            return QStringLiteral("waking");
        case FirstRun::Beat::hello:
            return QStringLiteral("hello");
        case FirstRun::Beat::dress:
            return QStringLiteral("dress");
        case FirstRun::Beat::pick:
            return QStringLiteral("pick");
        case FirstRun::Beat::connect:
            return QStringLiteral("connect");
        case FirstRun::Beat::tryIt:
            return QStringLiteral("tryIt");
    }
    return {};
}

QString FirstRunStageObject::connecting() const {
    if (m_firstRun.beat() != FirstRun::Beat::connect || m_firstRun.queue().empty()) return {};
    const auto head = m_firstRun.pick(m_firstRun.queue().front());
    return head ? QString::fromStdString(head->title) : QString();
}

int FirstRunStageObject::queueCount() const {
    return static_cast<int>(std::clamp<std::int64_t>(m_firstRun.queueCount(), 0, std::numeric_limits<int>::max()));
}

QStringList FirstRunStageObject::chosen() const {
    QStringList titles;
    for (const auto& pick : m_firstRun.picks())
        if (m_firstRun.chosen().contains(pick.id)) titles << QString::fromStdString(pick.title);
    return titles;
}

QColor FirstRunStageObject::hatchTint() const { return toQColor(color(m_firstRun.hatchTint())); }

QColor FirstRunStageObject::petTint() const {
    const auto& appearance = m_firstRun.layout().appearance;
    const auto pet = appearance.find("builtin.pip");
    if (pet == appearance.end() || !pet->second.tint) return toQColor(NotchPalette::primary);
    return toQColor(color(*pet->second.tint));
}

namespace {

QVariantList earItems(const std::vector<EarItem>& items) {
    // The stage shows at most four a side, as the closed notch will.
    QVariantList shown;
    for (std::size_t i = 0; i < items.size() && i < 4; ++i) {
        const std::string& key = items[i].key;
        shown << QVariantMap{{QStringLiteral("key"), QString::fromStdString(key)},
                             {QStringLiteral("symbol"), QString::fromStdString(std::string(starterIcon(key)))},
                             {QStringLiteral("pet"), key == "builtin.pip"}};
    }
    return shown;
}

}  // namespace

QVariantList FirstRunStageObject::leftEar() const { return earItems(m_firstRun.layout().left); }

QVariantList FirstRunStageObject::rightEar() const { return earItems(m_firstRun.layout().right); }

QString FirstRunStageObject::earSprite() const {
    return QString::fromStdString(m_firstRun.look().spriteName(m_firstRun.hatched() ? "pip.love" : "pip.calm"));
}

QString FirstRunStageObject::cheerSprite() const {
    return QString::fromStdString(m_firstRun.look().spriteName("pip.cheer"));
}

QString FirstRunStageObject::coachSprite() const {
    return QString::fromStdString(m_firstRun.look().spriteName(m_firstRun.usedHotkey() ? "pip.love" : "pip.cheer"));
}

void FirstRunStageObject::setHotKey(const std::optional<std::string>& displayText) {
    QStringList caps;
    if (displayText)
        for (const std::string& label : keycapLabels(*displayText)) caps << QString::fromStdString(label);
    if (caps == m_hotKeyCaps) return;
    m_hotKeyCaps = caps;
    emit changed();
}

void FirstRunStageObject::measured(double height) {
    // A height from the views is a size: anything else is ignored.
    if (!std::isfinite(height) || height < 0) return;
    m_firstRun.measured(height, m_firstRun.beat());
}

}  // namespace nimbril
