#pragma once

#include "app/notch/notch_hint.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace nimbril {

class ReduceMotionSetting;

// Hints in small windows of their own above every window: placed by us, never taking the
// keyboard or a click (their input shape is empty), with their rounded corners cut out of the
// window so the desktop shows there.
class QtHintWindows final : public HintWindows {
public:
    // `view` is the QML file of the caption; `reduceMotion` may be null: motion is never reduced.
    QtHintWindows(QQmlEngine& engine, QUrl view, const ReduceMotionSetting* reduceMotion, double ratio = 1.0);

    Size fittingSize(const HintLabel& label) const override;
    std::unique_ptr<HintWindow> show(const HintLabel& label, const Rect& frame, bool fadeIn) override;
    bool reducesMotion() const override;
    void announce(const std::string& text) override;

private:
    QQmlEngine& m_engine;
    QUrl m_view;
    const ReduceMotionSetting* m_reduceMotion;
    double m_ratio;
    // The label of the hint on screen, which announcements speak for.
    QPointer<QQuickItem> m_shown;
};

}  // namespace nimbril
