#pragma once

#include <memory>

#include <QObject>

#include "app/platform/background_work.h"

namespace nimbril {

// Work on Qt's global thread pool, follow-ups queued to the main thread's event loop; a
// follow-up that arrives after this object is gone is dropped.
class QtBackgroundWork final : public BackgroundWork {
public:
    QtBackgroundWork();
    ~QtBackgroundWork() override;
    void run(Work work) override;

private:
    std::unique_ptr<QObject> m_receiver;
};

}  // namespace nimbril
