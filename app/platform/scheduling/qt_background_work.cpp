#include "app/platform/scheduling/qt_background_work.h"

#include <QPointer>
#include <QThreadPool>

namespace nimbril {

QtBackgroundWork::QtBackgroundWork() : m_receiver(std::make_unique<QObject>()) {}

QtBackgroundWork::~QtBackgroundWork() = default;

void QtBackgroundWork::run(Work work) {
    QPointer<QObject> receiver(m_receiver.get());
    QThreadPool::globalInstance()->start([receiver, work = std::move(work)] {
        FollowUp followUp = work();
        if (!followUp || !receiver) return;
        QMetaObject::invokeMethod(
            receiver.data(), [followUp = std::move(followUp)] { followUp(); }, Qt::QueuedConnection);
    });
}

}  // namespace nimbril
