#pragma once

#include <memory>

#include "app/platform/background_work.h"

namespace nimbril {

// Work on Qt's global thread pool, follow-ups queued to the application's event loop on the
// main thread; a follow-up that arrives after this object is gone is dropped.
class QtBackgroundWork final : public BackgroundWork {
public:
    QtBackgroundWork();
    ~QtBackgroundWork() override;
    void run(Work work) override;

private:
    // Checked on the main thread only, where this object also ends.
    std::shared_ptr<bool> m_alive;
};

}  // namespace nimbril
