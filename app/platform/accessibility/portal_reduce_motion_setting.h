#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include "app/platform/accessibility/reduce_motion_setting.h"

namespace nimbril {

// The desktop's "enable-animations" setting (org.gnome.desktop.interface), read through the
// desktop portal's Settings interface on the session bus and followed through its
// SettingChanged signal. Motion is reduced while animations are off. Until the portal
// answers, and when there is no portal, motion is not reduced.
class PortalReduceMotionSetting final : public QObject, public ReduceMotionSetting {
    Q_OBJECT

public:
    explicit PortalReduceMotionSetting(QObject* parent = nullptr);

    bool isOn() const override { return m_on; }
    void observe(Changed changed) override { m_changed = std::move(changed); }

    // Whether a portal value means "reduce motion": the portal wraps it in one or two
    // variants; anything but a Boolean leaves motion as it is.
    static std::optional<bool> reducesMotion(const QVariant& value);

private slots:
    void settingChanged(const QString& space, const QString& key, const QVariant& value);

private:
    void read();
    void apply(bool on);

    bool m_on = false;
    Changed m_changed;
};

}  // namespace nimbril
