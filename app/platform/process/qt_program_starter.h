#pragma once

#include "app/platform/process/program_starter.h"

namespace nimbril {

class BackgroundWork;

// Through QProcess::startDetached on a worker, which forks and waits for the program to be
// executed; the answer comes back to the main thread.
class QtProgramStarter final : public ProgramStarter {
public:
    explicit QtProgramStarter(BackgroundWork& background) : m_background(background) {}
    void startFirst(std::vector<Program> programs, Started started) override;

private:
    BackgroundWork& m_background;
};

}  // namespace nimbril
