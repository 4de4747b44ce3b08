#pragma once

#include "app/notch/first_run_keys.h"
#include "app/notch/notch_window_ports.h"
#include "app/onboarding/first_run/first_run.h"

#include <functional>

namespace nimbril {

// The onboarding as the notch window controller steers it and as the notch's keys reach it.
class FirstRunSteering final : public FirstRunControl, public FirstRunKeys {
public:
    explicit FirstRunSteering(FirstRun& firstRun) : m_firstRun(firstRun) {}

    bool hasStage() const override { return m_firstRun.hasStage(); }
    bool isAway() const override { return m_firstRun.isAway(); }
    bool isWaking() const override { return m_firstRun.beat() == FirstRun::Beat::waking; }
    bool isBeforeConnecting() const override;
    bool isTryingIt() const override { return m_firstRun.beat() == FirstRun::Beat::tryIt; }
    void comeBack() override { m_firstRun.comeBack(); }
    void wake() override { m_firstRun.wake(); }
    void notedHotkey() override { m_firstRun.notedHotkey(); }
    void stepAway() override { m_firstRun.stepAway(); }
    // The host's end runs after whatever ran at the onboarding's end before.
    void host(FirstRunHooks hooks) override;

    bool asksForOptionValues() const override;
    void appendToPendingEntry(const std::string& text) override;
    // Return goes on; at a card whose form is shown and that does not work yet, it saves the form,
    // as its "Save" button does; at a card that leads nowhere, it skips the pick.
    void advance() override;

private:
    FirstRun& m_firstRun;
};

}  // namespace nimbril
