#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

#include "app/platform/accessibility/color_scheme_setting.h"

namespace nimbril {

// The desktop's colour scheme ("color-scheme" of org.freedesktop.appearance), read through
// the desktop portal's Settings interface on the session bus and followed through its
// SettingChanged signal. Until the portal answers, and when there is no portal, the scheme is
// light.
class PortalColorSchemeSetting final : public QObject, public ColorSchemeSetting {
    Q_OBJECT

public:
    explicit PortalColorSchemeSetting(QObject* parent = nullptr);

    bool prefersDark() const override { return m_dark; }
    void observe(Changed changed) override { m_changed = std::move(changed); }

    // Whether a portal value asks for dark: 1 is dark, 0 (no preference) and 2 light; the
    // portal wraps it in one or two variants; anything but an unsigned number changes nothing.
    static std::optional<bool> isDark(const QVariant& value);

private slots:
    void settingChanged(const QString& space, const QString& key, const QVariant& value);

private:
    void read();
    void apply(bool dark);

    bool m_dark = false;
    Changed m_changed;
};

}  // namespace nimbril
