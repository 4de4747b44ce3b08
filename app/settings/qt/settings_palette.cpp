#include "app/settings/qt/settings_palette.h"

#include "app/platform/accessibility/color_scheme_setting.h"

namespace nimbril {

SettingsPalette::SettingsPalette(ColorSchemeSetting* scheme, QObject* parent) : QObject(parent), m_scheme(scheme) {
    if (!m_scheme) return;
    m_dark = m_scheme->prefersDark();
    m_scheme->observe([this](bool dark) { setDark(dark); });
}

SettingsPalette::~SettingsPalette() {
    if (m_scheme) m_scheme->observe({});
}

void SettingsPalette::setDark(bool dark) {
    if (dark == m_dark) return;
    m_dark = dark;
    emit changed();
}

QColor SettingsPalette::windowBackground() const {
    return m_dark ? QColor(0x24, 0x24, 0x26) : QColor(0xef, 0xef, 0xef);
}
QColor SettingsPalette::label() const { return m_dark ? QColor(0xf2, 0xf2, 0xf7) : QColor(0x1d, 0x1d, 0x1f); }
QColor SettingsPalette::secondaryLabel() const { return m_dark ? QColor(0x98, 0x98, 0x9f) : QColor(0x6e, 0x6e, 0x73); }
QColor SettingsPalette::tertiaryLabel() const { return m_dark ? QColor(0x63, 0x63, 0x66) : QColor(0xa1, 0xa1, 0xa6); }
QColor SettingsPalette::accent() const { return m_dark ? QColor(0x0a, 0x84, 0xff) : QColor(0x00, 0x7a, 0xff); }
QColor SettingsPalette::separator() const { return m_dark ? QColor(0x48, 0x48, 0x4a) : QColor(0xc6, 0xc6, 0xc8); }
QColor SettingsPalette::quaternaryFill() const { return m_dark ? QColor(0x2c, 0x2c, 0x2e) : QColor(0xe5, 0xe5, 0xea); }
QColor SettingsPalette::green() const { return m_dark ? QColor(0x30, 0xd1, 0x58) : QColor(0x34, 0xc7, 0x59); }
QColor SettingsPalette::orange() const { return m_dark ? QColor(0xff, 0x9f, 0x0a) : QColor(0xff, 0x95, 0x00); }
QColor SettingsPalette::red() const { return m_dark ? QColor(0xff, 0x45, 0x3a) : QColor(0xff, 0x3b, 0x30); }

QVariantMap SettingsPalette::roles() const {
    // Every role both ways, so that going back to light leaves nothing dark behind.
    const QColor base = m_dark ? QColor(0x1c, 0x1c, 0x1e) : QColor(Qt::white);
    return {
        {"window", windowBackground()},
        {"windowText", label()},
        {"base", base},
        {"alternateBase", m_dark ? QColor(0x2c, 0x2c, 0x2e) : QColor(0xf7, 0xf7, 0xf7)},
        {"text", label()},
        {"button", m_dark ? QColor(0x3a, 0x3a, 0x3c) : QColor(0xef, 0xef, 0xef)},
        {"buttonText", label()},
        {"placeholderText", secondaryLabel()},
        {"highlight", accent()},
        {"highlightedText", QColor(Qt::white)},
        {"light", m_dark ? QColor(0x48, 0x48, 0x4a) : QColor(Qt::white)},
        {"midlight", m_dark ? QColor(0x3a, 0x3a, 0x3c) : QColor(0xca, 0xca, 0xca)},
        {"mid", separator()},
        {"dark", m_dark ? QColor(0x1c, 0x1c, 0x1e) : QColor(0x9f, 0x9f, 0x9f)},
        {"shadow", m_dark ? QColor(Qt::black) : QColor(0x76, 0x76, 0x76)},
        {"toolTipBase", m_dark ? windowBackground() : QColor(0xff, 0xff, 0xdc)},
        {"toolTipText", label()},
    };
}

}  // namespace nimbril
