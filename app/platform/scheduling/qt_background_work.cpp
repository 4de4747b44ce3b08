#include "app/platform/scheduling/qt_background_work.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace nimbril {

QtBackgroundWork::QtBackgroundWork() : m_alive(std::make_shared<bool>(true)) {}

QtBackgroundWork::~QtBackgroundWork() = default;

void QtBackgroundWork::run(Work work) {
    QThreadPool::globalInstance()->start([alive = std::weak_ptr<bool>(m_alive), work = std::move(work)] {
        FollowUp followUp = work();
        QCoreApplication* application = QCoreApplication::instance();
        if (!followUp || !application) return;
        QMetaObject::invokeMethod(
            application,
            [alive, followUp = std::move(followUp)] {
                if (alive.lock()) followUp();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace nimbril
