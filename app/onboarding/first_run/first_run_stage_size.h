#pragma once

#include "app/notch/first_run_stage.h"
#include "app/onboarding/first_run/first_run.h"

namespace nimbril {

// The size of the open notch for the onboarding's stage: fixed beside the notch at the first
// and last beats, else the beat's width and the notch height plus the beat's measured content
// (a default until measured), never wider or taller than the notch window allows.
Size firstRunStageSize(const FirstRun& firstRun, const NotchGeometry& geometry);
// The widest of the beats' widths on this screen.
double firstRunWidestStageWidth(const NotchGeometry& geometry);
// The notch window while the onboarding plays on this screen.
Rect firstRunWindowFrame(const NotchGeometry& geometry);

// What a notch reads of a playing onboarding.
class FirstRunStageFace final : public FirstRunStage {
public:
    explicit FirstRunStageFace(const FirstRun& firstRun) : m_firstRun(firstRun) {}
    bool hasStage() const override { return m_firstRun.hasStage(); }
    Size size(const NotchGeometry& geometry) const override { return firstRunStageSize(m_firstRun, geometry); }
    double widestWidth(const NotchGeometry& geometry) const override { return firstRunWidestStageWidth(geometry); }

private:
    const FirstRun& m_firstRun;
};

}  // namespace nimbril
