#include "app/onboarding/first_run/first_run_stage_object.h"

#include <algorithm>
#include <limits>

namespace nimbril {

FirstRunStageObject::FirstRunStageObject(FirstRun& firstRun, QObject* parent) : QObject(parent), m_firstRun(firstRun) {
    firstRun.addObserver([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired()) emit changed();
    });
}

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

}  // namespace nimbril
