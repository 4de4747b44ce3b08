#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>

namespace nimbril {

class ColorSchemeSetting;

// The settings window's colours, light and dark: the window background, three label levels,
// the accent, the separator, the quaternary fill and the three status colours, and the Qt
// palette roles the controls draw with. Follows the desktop's colour scheme when given one;
// a render sets the appearance itself.
class SettingsPalette : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed)
    Q_PROPERTY(QColor label READ label NOTIFY changed)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY changed)
    Q_PROPERTY(QColor tertiaryLabel READ tertiaryLabel NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor quaternaryFill READ quaternaryFill NOTIFY changed)
    Q_PROPERTY(QColor green READ green NOTIFY changed)
    Q_PROPERTY(QColor orange READ orange NOTIFY changed)
    Q_PROPERTY(QColor red READ red NOTIFY changed)
    // Qt Quick palette roles ("window", "highlight", ...) to their colours.
    Q_PROPERTY(QVariantMap roles READ roles NOTIFY changed)

public:
    // `scheme` none: light until told otherwise; it must outlive this object.
    explicit SettingsPalette(ColorSchemeSetting* scheme = nullptr, QObject* parent = nullptr);
    ~SettingsPalette() override;

    bool dark() const { return m_dark; }
    void setDark(bool dark);

    QColor windowBackground() const;
    QColor label() const;
    QColor secondaryLabel() const;
    QColor tertiaryLabel() const;
    QColor accent() const;
    QColor separator() const;
    QColor quaternaryFill() const;
    QColor green() const;
    QColor orange() const;
    QColor red() const;
    QVariantMap roles() const;

signals:
    void changed();

private:
    ColorSchemeSetting* m_scheme;
    bool m_dark = false;
};

}  // namespace nimbril
